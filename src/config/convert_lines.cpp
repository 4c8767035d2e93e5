#include "config/convert_lines.h"

#include <optional>
#include <vector>

#include "config/code_page_line.h"
#include "config/keyword_index.h"
#include "config/text_error.h"
#include "ground/run_error.h"

namespace zvsw {
namespace {

// The line in code page 437 (CodePageLine). When a character that the code
// page lacks stands between the keyword of `entry` and the value, the watch
// hears of it before the failure goes on.
std::string_view InCodePage(CodePageLine& code_page, std::string_view line,
                            const KeywordEntry& entry, std::size_t number, ConversionWatch* watch) {
  try {
    return code_page.Of(line);
  } catch (const TextError& error) {
    if (watch != nullptr && error.kind() == TextError::Kind::kNotInCodePage) {
      if (std::optional<ValueHint> hint = SeparatorFault(entry, line, error.column())) {
        watch->WritesOddly(number, *hint);
      }
    }
    throw;
  }
}

}  // namespace

void ConvertLines(ConfigReader& reader, KeywordTable table, EntryStatementWriter& writer,
                  ConversionWatch* watch) {
  CodePageLine code_page;
  const KeywordIndex index(table);
  // The entry at work and its value, kept for the watch: a RunError raised
  // while it is set comes from that entry; one raised while `reading` is set
  // comes from reading the next line; any other one from the line read last.
  const KeywordEntry* entry_at_work = nullptr;
  std::string_view value;
  bool reading = true;
  // The hints about the values of the line at work, told once it has written.
  std::vector<ValueHint> hints;
  try {
    while (!reader.AtEnd()) {
      std::string_view line = reader.ReadLine();
      reading = false;
      if (!IsComment(line)) {
        const std::string_view as_read = line;
        bool matched = false;
        hints.clear();
        for (const KeywordEntry* candidate : index.CandidatesFor(line)) {
          const KeywordEntry& entry = *candidate;
          if (KeywordMatches(line, entry.keyword)) {
            // Keywords are ASCII, the same in either character set.
            if (!matched) line = InCodePage(code_page, line, entry, reader.line_number(), watch);
            matched = true;
            value = ValueTextOf(line, entry.keyword.size());
            entry_at_work = &entry;
            if (watch != nullptr) {
              const std::size_t first = hints.size();
              FindValueHints(entry, as_read, line, hints);
              if (first < hints.size() && hints[first].kind == ValueHint::Kind::kRunOn) {
                watch->WritesOddly(reader.line_number(), hints[first]);
              }
              watch->EntryStarts(entry);
            }
            writer.WriteEntryStatements(entry, value);
            entry_at_work = nullptr;
          }
        }
        if (watch != nullptr) {
          if (!matched) {
            if (std::optional<NearMiss> miss = FindNearMiss(line, table)) {
              watch->LooksMeant(reader.line_number(), *miss);
            }
          }
          for (const ValueHint& hint : hints) {
            if (hint.kind != ValueHint::Kind::kRunOn)
              watch->WritesOddly(reader.line_number(), hint);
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
