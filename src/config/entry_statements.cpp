/*
 * Turns the value text of one matched entry into header statements, in the form its kind asks for.
 * The value is split, converted, doubled or quoted first, then handed to the header writer; a
 * RunError raised on the way passes straight to the caller. Only the magic kind carries state from
 * one call to the next, through the count held by reference.
 */
#include "config/entry_statements.h"

#include <string>

#include "config/value_fields.h"
#include "ground/run_error.h"
#include "header/number_text.h"
#include "header/quoting.h"

namespace zvsw {

using enum ValueKind;

namespace {

// An all-blank text is answered apart, because substr at npos would throw std::out_of_range.
std::string_view StripLeadingBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

void EntryStatements::WriteEntryStatements(const KeywordEntry& entry, std::string_view value) {
  // Fields are cut before the first statement is written, so a missing comma
  // writes nothing of the line. Statements then go out one after another.
  const auto& names = entry.names;
  switch (entry.kind) {
    case kQuotedPath:
      header_.WriteStatement(names[0], QuoteText(DoubleBackslashes(value)));
      return;
    case kFieldPair: {
      auto [first, second] = SplitPair(value);
      header_.WriteStatement(names[0], first);
      header_.WriteStatement(names[1], second);
      return;
    }
    case kFieldTriple: {
      auto fields = SplitTriple(value);
      for (std::size_t i = 0; i < fields.size(); ++i) header_.WriteStatement(names[i], fields[i]);
      return;
    }
    case kColourPair:
      header_.WriteStatement(names[0], NumberText(ColourValue(value)));
      return;
    case kOnOffSwitch:
      header_.WriteStatement(names[0], value == "on" ? "TRUE" : "FALSE");
      return;
    case kMagicEntry: {
      std::size_t comma = value.find(',');
      if (comma == std::string_view::npos) throw RunError(kMissingComma);
      float index = magic_count_ + 1.0f;
      // The table's magic names end in an open bracket, closed here. From a count of 0 the index
      // is 1, NumberText gives it with a leading blank, and the name becomes mgname[ 1].
      std::string subscript = NumberText(index) + "]";
      header_.WriteStatement(std::string(names[0]) + subscript, QuoteText(value.substr(0, comma)));
      // The cut is at the first comma, so later commas stay in the path.
      std::string_view path = StripLeadingBlanks(value.substr(comma + 1));
      header_.WriteStatement(std::string(names[1]) + subscript, QuoteText(DoubleBackslashes(path)));
      // Counted only once both statements are written.
      magic_count_ = index;
      return;
    }
    case kQuotedPair: {
      auto [first, second] = SplitPair(value);
      header_.WriteStatement(names[0], QuoteText(first));
      header_.WriteStatement(names[1], QuoteText(second));
      return;
    }
  }
}

}  // namespace zvsw
