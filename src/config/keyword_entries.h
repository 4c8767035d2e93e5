// The keyword table: the shape of its entries, the 39 entries, what each one
// writes to the header, and the walk that offers every configuration line to
// every entry.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "config/config_reader.h"
#include "header/header_writer.h"

namespace zvsw {

// How an entry's value text becomes header statements.
enum class ValueKind {
  kQuotedPath,   // one statement: the value quoted, backslashes doubled
  kFieldPair,    // two statements: the fields of SplitPair, bare
  kFieldTriple,  // three statements: the fields of SplitTriple, bare
  kColourPair,   // one statement: the number text of ColourValue
  kOnOffSwitch,  // one statement: TRUE for exactly "on", else FALSE
  kMagicEntry,   // two indexed statements, then the magic count advances
  kQuotedPair,   // two statements: the fields of SplitPair, each quoted
};

struct KeywordEntry {
  // Compared byte for byte with the start of a line; its length is the match length.
  std::string_view keyword;
  ValueKind kind;
  // Header names in the order their statements are written; unused ones are empty.
  std::array<std::string_view, 3> names;
};

using KeywordTable = std::span<const KeywordEntry>;

// The 39 keyword entries, in the order they are tested.
extern const std::array<KeywordEntry, 39> kKeywordEntries;

// True when the line starts with the keyword's bytes, case and all.
bool KeywordMatches(std::string_view line, std::string_view keyword);

// The line without its first `keyword_length` bytes and without the blanks
// (0x20 only) that then stand at its front.
std::string_view ValueTextOf(std::string_view line, std::size_t keyword_length);

// True when the line's first byte is ';'.
bool IsComment(std::string_view line);

// Receives every (entry, value text) match of the table walk.
class EntryStatementWriter {
 public:
  virtual ~EntryStatementWriter() = default;
  virtual void WriteEntryStatements(const KeywordEntry& entry, std::string_view value) = 0;
};

// Writes an entry's statements through the header writer. The magic entry
// reads and advances the run's magic count.
class EntryStatements : public EntryStatementWriter {
 public:
  EntryStatements(HeaderWriter& header, float& magic_count)
      : header_(header), magic_count_(magic_count) {}

  void WriteEntryStatements(const KeywordEntry& entry, std::string_view value) override;

 private:
  HeaderWriter& header_;
  float& magic_count_;
};

struct NearMiss;  // config/near_miss.h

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
};

// The conversion loop: every line until AtEnd, comments skipped, each line
// tested against every entry of the table in order. A line that matches an
// entry goes to the entries in code page 437 (CodePageLine); one that holds
// a character the code page lacks fails there, before it writes anything.
// A line that matches none is passed over; the watch, if there is one, hears
// of it when it looks meant (FindNearMiss). A RunError is told to the watch
// and passed on.
void ConvertLines(ConfigReader& reader, KeywordTable table, EntryStatementWriter& writer,
                  ConversionWatch* watch = nullptr);

}  // namespace zvsw
