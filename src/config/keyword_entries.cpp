#include "config/keyword_entries.h"

#include <optional>
#include <string>

#include "config/code_page_line.h"
#include "config/near_miss.h"
#include "config/value_fields.h"
#include "ground/run_error.h"
#include "header/number_text.h"
#include "header/quoting.h"

namespace zvsw {

using enum ValueKind;

const std::array<KeywordEntry, 39> kKeywordEntries = {{
    {"FLayout", kQuotedPath, {"flayout"}},
    {"MLayout", kQuotedPath, {"mlayout"}},
    {"Help ", kQuotedPath, {"help"}},
    {"MagWin", kQuotedPath, {"magwin"}},
    {"DirWin", kQuotedPath, {"inpwin"}},
    {"BarWin", kQuotedPath, {"barwin"}},
    {"Body", kFieldPair, {"toplines", "body"}},
    {"AreaName", kFieldPair, {"areanmpos", "areanmlen"}},
    {"AreaDesc", kFieldPair, {"areadescpos", "areadesclen"}},
    {"Clock", kFieldPair, {"clockz", "clocks"}},
    {"Counter", kFieldPair, {"ctrz", "ctrs"}},
    {"ClkCol", kColourPair, {"clkcol"}},
    {"CtrCol", kColourPair, {"ctrcol"}},
    {"Col1", kColourPair, {"col1"}},
    {"Col2", kColourPair, {"col2"}},
    {"Col3", kColourPair, {"col3"}},
    {"Col4", kColourPair, {"col4"}},
    {"Col5", kColourPair, {"col5"}},
    {"Col6", kColourPair, {"col6"}},
    {"Col7", kColourPair, {"col7"}},
    {"ColBar", kColourPair, {"colbar"}},
    {"HelpOnError", kOnOffSwitch, {"hoe"}},
    {"MWPos", kFieldPair, {"mwz", "mws"}},
    {"MWTag", kFieldPair, {"mmz", "mms"}},
    {"MWCol", kColourPair, {"mwcol"}},
    {"MWHCol", kColourPair, {"mwhcol"}},
    {"MWFCol", kColourPair, {"mwfcol"}},
    {"MWMCol", kColourPair, {"mwmcol"}},
    {"MWMMCol", kColourPair, {"mwmmcol"}},
    {"MWDCol", kColourPair, {"mwdcol"}},
    {"MWBar", kColourPair, {"mwbar"}},
    {"MWMBar", kColourPair, {"mwmbar"}},
    {"Magic", kMagicEntry, {"mgname[", "mgpath["}},
    {"HWPos", kFieldPair, {"hwz", "hws"}},
    {"DWPos", kFieldPair, {"dwz", "dws"}},
    {"InputPos", kFieldTriple, {"ipz", "ips", "ipb"}},
    {"BWPos", kFieldPair, {"bwz", "bws"}},
    {"BInputPos", kFieldTriple, {"pwz", "pws", "pwb"}},
    {"Pseudo", kQuotedPair, {"pseudonm", "pseudodsc"}},
}};

bool KeywordMatches(std::string_view line, std::string_view keyword) {
  if (line.size() < keyword.size()) return false;
  // Compared byte by byte rather than with memcmp: every line meets every
  // entry, and nearly all of them differ in the first byte or two, where a
  // library call would cost more than the comparison.
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    if (line[i] != keyword[i]) return false;
  }
  return true;
}

std::string_view ValueTextOf(std::string_view line, std::size_t keyword_length) {
  std::string_view value = line.substr(keyword_length);
  std::size_t first = value.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : value.substr(first);
}

bool IsComment(std::string_view line) {
  return !line.empty() && line.front() == ';';
}

namespace {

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
      std::string subscript = NumberText(index) + "]";
      header_.WriteStatement(std::string(names[0]) + subscript, QuoteText(value.substr(0, comma)));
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

void ConvertLines(ConfigReader& reader, KeywordTable table, EntryStatementWriter& writer,
                  ConversionWatch* watch) {
  CodePageLine code_page;
  // The entry at work and its value, kept for the watch: a RunError raised
  // while it is set comes from that entry; one raised while `reading` is set
  // comes from reading the next line; any other one from the line read last.
  const KeywordEntry* entry_at_work = nullptr;
  std::string_view value;
  bool reading = true;
  try {
    while (!reader.AtEnd()) {
      std::string_view line = reader.ReadLine();
      reading = false;
      if (!IsComment(line)) {
        bool matched = false;
        for (const KeywordEntry& entry : table) {
          if (KeywordMatches(line, entry.keyword)) {
            // Keywords are ASCII, the same in either character set.
            if (!matched) line = code_page.Of(line);
            matched = true;
            value = ValueTextOf(line, entry.keyword.size());
            entry_at_work = &entry;
            if (watch != nullptr) watch->EntryStarts(entry);
            writer.WriteEntryStatements(entry, value);
            entry_at_work = nullptr;
          }
        }
        if (!matched && watch != nullptr) {
          if (std::optional<NearMiss> miss = FindNearMiss(line, table)) {
            watch->LooksMeant(reader.line_number(), *miss);
          }
        }
      }
      reading = true;
    }
  } catch (const RunError&) {
    if (watch != nullptr) {
      if (entry_at_work != nullptr) {
        watch->ConversionFailed(reader.line_number(), entry_at_work, value);
      } else {
        watch->ConversionFailed(reader.line_number() + (reading ? 1 : 0), nullptr, {});
      }
    }
    throw;
  }
}

}  // namespace zvsw
