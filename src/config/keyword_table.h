// The shape of the keyword table and the rules for matching a line against it.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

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

}  // namespace zvsw
