/*
 * Checks that picking entries by a line's first byte loses no match and keeps table order. Small
 * local tables pin the lists for chosen first bytes and for an empty keyword; the real table is
 * then compared with a walk over every entry. A table has to outlive its index, which keeps
 * pointers to the entries.
 */
#include "config/keyword_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zvsw {
namespace {

using namespace std::string_literals;

// The keywords of the entries a line is tested against.
std::vector<std::string_view> Candidates(const KeywordIndex& index, std::string_view line) {
  std::vector<std::string_view> keywords;
  for (const KeywordEntry* entry : index.CandidatesFor(line)) keywords.push_back(entry->keyword);
  return keywords;
}

TEST(KeywordIndex, TestsALineOnlyAgainstTheEntriesItsFirstByteCanMatch) {
  // Col1 stands before Col to show that table order holds within the list of 'C'. The 0xFF keyword
  // needs the index's cast to unsigned char: as a signed char the byte would be -1, which is no
  // list.
  const KeywordEntry table[] = {
      {"Col1", ValueKind::kColourPair, {"col1"}},
      {"Body", ValueKind::kFieldPair, {"a", "b"}},
      {"Col", ValueKind::kColourPair, {"col"}},
      {"\xFFx", ValueKind::kQuotedPath, {"ff"}},
  };
  const KeywordIndex index(table);
  using Keywords = std::vector<std::string_view>;
  EXPECT_EQ(Candidates(index, "Col12,1"), (Keywords{"Col1", "Col"}));
  EXPECT_EQ(Candidates(index, "Body 3,4"), (Keywords{"Body"}));
  EXPECT_EQ(Candidates(index, "col1 1,2"), (Keywords{}));
  EXPECT_EQ(Candidates(index, ""), (Keywords{}));
  EXPECT_EQ(Candidates(index, "\xFFxy"), (Keywords{"\xFF"
                                                   "x"}));
  // The s suffix keeps the NUL, so the line selects list 0; without it the view would be empty and
  // select list 256.
  EXPECT_EQ(Candidates(index, "\0Col"s), (Keywords{}));
}

TEST(KeywordIndex, AnEmptyKeywordKeepsTheTableWhole) {
  // It matches every line, the empty one too: every line meets every entry.
  const KeywordEntry table[] = {
      {"Col1", ValueKind::kColourPair, {"col1"}},
      {"", ValueKind::kQuotedPath, {"all"}},
      {"Body", ValueKind::kFieldPair, {"a", "b"}},
  };
  const KeywordIndex index(table);
  using Keywords = std::vector<std::string_view>;
  for (std::string_view line : {"Col1 1,2", "", "x", "Body 1,2"}) {
    EXPECT_EQ(Candidates(index, line), (Keywords{"Col1", "", "Body"})) << line;
  }
}

TEST(KeywordIndex, TheTableMatchesNoLineOutsideItsCandidates) {
  const KeywordIndex index(kKeywordEntries);
  for (const KeywordEntry& entry : kKeywordEntries) {
    for (const std::string& line : {std::string(entry.keyword), std::string(entry.keyword) + "1,2",
                                    " " + std::string(entry.keyword)}) {
      std::vector<const KeywordEntry*> matching;
      for (const KeywordEntry& any : kKeywordEntries) {
        if (KeywordMatches(line, any.keyword)) matching.push_back(&any);
      }
      std::vector<const KeywordEntry*> among_candidates;
      for (const KeywordEntry* candidate : index.CandidatesFor(line)) {
        if (KeywordMatches(line, candidate->keyword)) among_candidates.push_back(candidate);
      }
      // The vectors hold addresses in the order found, so a lost entry or a changed order fails
      // here.
      EXPECT_EQ(among_candidates, matching) << line;
    }
  }
}

}  // namespace
}  // namespace zvsw
