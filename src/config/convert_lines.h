// The walk over the configuration: every line read, comments skipped, each
// other line offered to every entry of the keyword table, and a watch told
// where the walk stands and which lines look as if they did not do as meant.
#pragma once

#include <cstddef>
#include <string_view>

#include "config/config_reader.h"
#include "config/entry_statements.h"
#include "config/keyword_table.h"
#include "config/near_miss.h"
#include "config/value_hint.h"

namespace zvsw {

// Told where the walk stands, so that a failure can be placed: each entry
// that is about to write its statements, and the RunError that ends the walk.
class ConversionWatch {
 public:
  virtual ~ConversionWatch() = default;
  // An entry matched the line read last and is about to write its statements.
  virtual void EntryStarts(const KeywordEntry& entry) = 0;
  // The walk failed on configuration line `line` (counted from 1 as the
  // reader counts lines). `entry` is the entry that failed while writing the
  // statements of `value`, or null when reading the line failed. The views
  // are valid during the call only.
  virtual void ConversionFailed(std::size_t line, const KeywordEntry* entry,
                                std::string_view value) = 0;
  // Line `line` matched no entry and wrote nothing, but looks meant as a
  // keyword line.
  virtual void LooksMeant(std::size_t line, const NearMiss& miss) = 0;
  // Line `line` matched an entry whose value looks other than meant. A
  // run-on keyword is told before the entry writes, so that a failure of the
  // entry can say it; every other hint once all entries of the line have
  // written, and not at all for a line that fails. A separator that makes
  // the line fail with 65 (SeparatorFault) is told before that failure.
  virtual void WritesOddly(std::size_t line, const ValueHint& hint) = 0;
};

// The conversion loop: every line until AtEnd, comments skipped, each line
// tested against every entry of the table in order. A line that matches an
// entry goes to the entries in code page 437 (CodePageLine); one that holds
// a character the code page lacks fails there, before it writes anything.
// A line that matches none is passed over; the watch, if there is one, hears
// of it when it looks meant (FindNearMiss), and of a line that matches when
// its value looks other than meant (FindValueHints). A RunError is told to
// the watch and passed on.
void ConvertLines(ConfigReader& reader, KeywordTable table, EntryStatementWriter& writer,
                  ConversionWatch* watch = nullptr);

}  // namespace zvsw
