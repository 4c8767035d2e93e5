// The keyword table: the shape of its entries, the entries themselves in the
// order they are tested, and the rules that tie a configuration line to an
// entry: a comment, a keyword at the start of the line, the value text after
// it. The table is what the walk over the lines (convert_lines.h), the
// statements of each entry (entry_statements.h) and the near misses
// (near_miss.h) stand on.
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

namespace keyword_rows {
using enum ValueKind;
// The keyword entries, in the order they are tested. The table is as long as
// the rows written here: nothing else counts them.
inline constexpr auto kRows = std::to_array<KeywordEntry>({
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
});
}  // namespace keyword_rows

inline constexpr const auto& kKeywordEntries = keyword_rows::kRows;

// True when the line starts with the keyword's bytes, case and all.
bool KeywordMatches(std::string_view line, std::string_view keyword);

// The line without its first `keyword_length` bytes and without the blanks
// (0x20 only) that then stand at its front.
std::string_view ValueTextOf(std::string_view line, std::size_t keyword_length);

// True when the line's first byte is ';'.
bool IsComment(std::string_view line);

}  // namespace zvsw
