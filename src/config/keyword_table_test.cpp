/*
 * Pins the byte rules that tie a line to a table entry, then the shape of the table itself. The
 * match, the value text and the comment test run on literal lines, with keyword lengths given by
 * hand. The last test walks the real table, so a new row is checked without a change here.
 */
#include "config/keyword_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zvsw {
namespace {

using namespace std::string_literals;

TEST(KeywordMatches, ComparesTheLeadingBytesExactly) {
  // The literal with the three leading bytes is split because the C of ClkCol is a hex digit and
  // would run into the \xBF escape.
  const struct {
    std::string line;
    std::string keyword;
    bool matches;
  } cases[] = {
      {"ClkCol 14,1", "ClkCol", true},
      {"ClkCol", "ClkCol", true},
      {"ColBarX 1,2", "ColBar", true},
      {"clkcol 14,1", "ClkCol", false},
      {" ClkCol 14,1", "ClkCol", false},
      {"CLKCOL 14,1", "ClkCol", false},
      {"Col", "Col1", false},
      {"Help", "Help ", false},
      {"Help\tx", "Help ", false},
      {"Help x", "Help ", true},
      {"\xEF\xBB\xBF"
       "ClkCol 1,2",
       "ClkCol", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeywordMatches(c.line, c.keyword), c.matches) << c.line << " / " << c.keyword;
  }
}

TEST(ValueTextOf, DropsTheKeywordAndTheBlanksAfterIt) {
  const struct {
    std::string line;
    std::size_t length;
    std::string value;
  } cases[] = {
      {"ClkCol 14,1", 6, "14,1"},
      {"ClkCol     14,1  ", 6, "14,1  "},
      {"ClkCol\t14,1", 6, "\t14,1"},
      {"Col12 3,4", 4, "2 3,4"},
      {"Help    x", 5, "x"},
      {"FLayout", 7, ""},
      {"FLayout   ", 7, ""},
      {"Body 3, 20", 4, "3, 20"},
      {"Magic \0\x81,x"s, 5, "\0\x81,x"s},
  };
  for (const auto& c : cases) EXPECT_EQ(ValueTextOf(c.line, c.length), c.value) << c.line;
}

TEST(IsComment, OnlyASemicolonInTheFirstByte) {
  EXPECT_TRUE(IsComment("; Farben"));
  EXPECT_TRUE(IsComment(";"));
  EXPECT_FALSE(IsComment(""));
  EXPECT_FALSE(IsComment(" ; not a comment"));
  EXPECT_FALSE(IsComment("\t;"));
}

TEST(KeywordEntries, TableInvariants) {
  for (const KeywordEntry& entry : kKeywordEntries) {
    EXPECT_GE(entry.keyword.size(), 4u) << entry.keyword;
    EXPECT_LE(entry.keyword.size(), 11u) << entry.keyword;
    for (const KeywordEntry& other : kKeywordEntries) {
      if (&entry != &other) {
        // With no keyword a prefix of another, a line matches at most one entry. The blank in
        // "Help " keeps it from being a prefix of HelpOnError. Rows are told apart by address, so
        // a keyword entered twice fails too.
        EXPECT_FALSE(other.keyword.starts_with(entry.keyword))
            << entry.keyword << " is a prefix of " << other.keyword;
      }
    }
    for (std::string_view name : entry.names) {
      for (char c : name) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << name;
    }
  }
}

}  // namespace
}  // namespace zvsw
