#include "config/convert_lines.h"

#include <optional>

#include "config/code_page_line.h"
#include "ground/run_error.h"

namespace zvsw {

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
