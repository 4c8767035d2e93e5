/*
 * Checks the table of keyword entries and the statements that each entry writes. The fixture opens
 * a real header in a scratch directory, runs entries through EntryStatements, then closes the file
 * and compares its bytes or its statement names. Failures are compared as RunError codes, and the
 * header is read afterwards to see how much of the failed entry was written.
 */
#include "header/entry_statements.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ground/run_error.h"
#include "support/scratch_dir.h"

namespace zvsw {
namespace {

TEST(KeywordEntries, TableInvariants) {
  ASSERT_EQ(kKeywordEntries.size(), 39u);
  std::map<ValueKind, int> kinds;
  for (const KeywordEntry& entry : kKeywordEntries) {
    ++kinds[entry.kind];
    EXPECT_GE(entry.keyword.size(), 4u) << entry.keyword;
    EXPECT_LE(entry.keyword.size(), 11u) << entry.keyword;
    for (const KeywordEntry& other : kKeywordEntries) {
      if (&entry != &other) {
        // Entries are compared by address, so a keyword listed twice fails too, since a text
        // starts with itself. The blank at the end of "Help " matters here: without it, the
        // keyword would be a prefix of "HelpOnError".
        EXPECT_FALSE(other.keyword.starts_with(entry.keyword))
            << entry.keyword << " is a prefix of " << other.keyword;
      }
    }
    for (std::string_view name : entry.names) {
      // The cast is needed because isupper is undefined for negative char values.
      for (char c : name) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << name;
    }
  }
  // These counts add up to 39, the size asserted above, so an entry of some further kind would
  // leave one of them short.
  EXPECT_EQ(kinds[ValueKind::kQuotedPath], 6);
  EXPECT_EQ(kinds[ValueKind::kFieldPair], 10);
  EXPECT_EQ(kinds[ValueKind::kFieldTriple], 2);
  EXPECT_EQ(kinds[ValueKind::kColourPair], 18);
  EXPECT_EQ(kinds[ValueKind::kOnOffSwitch], 1);
  EXPECT_EQ(kinds[ValueKind::kMagicEntry], 1);
  EXPECT_EQ(kinds[ValueKind::kQuotedPair], 1);
}

// Runs entries against a header file in a scratch directory.
class EntryStatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (dir_ / "ZVDAT.MH").string();
    header_.OpenHeader(path_.c_str());
  }

  // Closes the header before reading it, so call this after the last entry has been written.
  std::string Header() {
    header_.CloseHeader();
    return dir_.Read("ZVDAT.MH");
  }

  // The names of the header's statements, in order.
  std::vector<std::string> Names() {
    std::istringstream lines(Header());
    std::vector<std::string> names;
    // Splitting at LF leaves the CR on the line, but the cut at ":=" drops it along with the
    // value.
    for (std::string line; std::getline(lines, line);)
      names.push_back(line.substr(0, line.find(":=")));
    return names;
  }

  // Gives 0 when nothing was raised. Exceptions other than RunError pass through and fail the
  // test.
  int CodeOf(const KeywordEntry& entry, std::string_view value) {
    try {
      entries_.WriteEntryStatements(entry, value);
    } catch (const RunError& error) {
      return error.code();
    }
    return 0;
  }

  const KeywordEntry& Entry(std::string_view keyword) {
    for (const KeywordEntry& entry : kKeywordEntries) {
      if (entry.keyword == keyword) return entry;
    }
    throw std::logic_error("no such keyword");
  }

  // The order of these members matters: entries_ holds references to header_ and magic_count_, so
  // it comes after them, and header_ is destroyed, closing its file, before dir_.
  testing::ScratchDir dir_;
  std::string path_;
  HeaderWriter header_;
  float magic_count_ = 0;
  EntryStatements entries_{header_, magic_count_};
};

TEST_F(EntryStatementsTest, EveryEntryWritesItsNamesInOrder) {
  // Statement names can differ from the keyword, as with DirWin and inpwin. The index in "mgname[
  // 1]" is the magic count, 0 at the start, plus one.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"FLayout", {"flayout"}},
      {"MLayout", {"mlayout"}},
      {"Help ", {"help"}},
      {"MagWin", {"magwin"}},
      {"DirWin", {"inpwin"}},
      {"BarWin", {"barwin"}},
      {"Body", {"toplines", "body"}},
      {"AreaName", {"areanmpos", "areanmlen"}},
      {"AreaDesc", {"areadescpos", "areadesclen"}},
      {"Clock", {"clockz", "clocks"}},
      {"Counter", {"ctrz", "ctrs"}},
      {"ClkCol", {"clkcol"}},
      {"CtrCol", {"ctrcol"}},
      {"Col1", {"col1"}},
      {"Col2", {"col2"}},
      {"Col3", {"col3"}},
      {"Col4", {"col4"}},
      {"Col5", {"col5"}},
      {"Col6", {"col6"}},
      {"Col7", {"col7"}},
      {"ColBar", {"colbar"}},
      {"HelpOnError", {"hoe"}},
      {"MWPos", {"mwz", "mws"}},
      {"MWTag", {"mmz", "mms"}},
      {"MWCol", {"mwcol"}},
      {"MWHCol", {"mwhcol"}},
      {"MWFCol", {"mwfcol"}},
      {"MWMCol", {"mwmcol"}},
      {"MWMMCol", {"mwmmcol"}},
      {"MWDCol", {"mwdcol"}},
      {"MWBar", {"mwbar"}},
      {"MWMBar", {"mwmbar"}},
      {"Magic", {"mgname[ 1]", "mgpath[ 1]"}},
      {"HWPos", {"hwz", "hws"}},
      {"DWPos", {"dwz", "dws"}},
      {"InputPos", {"ipz", "ips", "ipb"}},
      {"BWPos", {"bwz", "bws"}},
      {"BInputPos", {"pwz", "pws", "pwb"}},
      {"Pseudo", {"pseudonm", "pseudodsc"}},
  };
  ASSERT_EQ(expected.size(), kKeywordEntries.size());
  std::vector<std::string> all_names;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(kKeywordEntries[i].keyword, expected[i].first) << "entry " << i + 1;
    // Two commas satisfy the entries that split into three fields; those that need fewer accept
    // the same value.
    entries_.WriteEntryStatements(kKeywordEntries[i], "1,2,3");
    all_names.insert(all_names.end(), expected[i].second.begin(), expected[i].second.end());
  }
  EXPECT_EQ(Names(), all_names);
}

// Paths get their backslashes doubled, while inner quotes and the blank at the end stay; Pseudo is
// quoted without doubling. Clock splits at its first comma only, so "\t2,3" remains whole in the
// second statement. The switch is case-sensitive: "on" gives TRUE, "ON" gives FALSE.
TEST_F(EntryStatementsTest, ValueForms) {
  entries_.WriteEntryStatements(Entry("MagWin"), "\\\\S\\W \"x\" ");
  entries_.WriteEntryStatements(Entry("Clock"), " 1 ,\t2,3");
  entries_.WriteEntryStatements(Entry("InputPos"), ",,");
  entries_.WriteEntryStatements(Entry("MWBar"), "-1,0");
  entries_.WriteEntryStatements(Entry("HelpOnError"), "on");
  entries_.WriteEntryStatements(Entry("HelpOnError"), "ON");
  entries_.WriteEntryStatements(Entry("Pseudo"), "A\\B,\\C ");
  EXPECT_EQ(Header(),
            "magwin:=\"\\\\\\\\S\\\\W \"x\" \";\r\n"
            "clockz:= 1 ;\r\nclocks:=\t2,3;\r\n"
            "ipz:=;\r\nips:=;\r\nipb:=;\r\n"
            "mwbar:=-1;\r\n"
            "hoe:=TRUE;\r\nhoe:=FALSE;\r\n"
            "pseudonm:=\"A\\B\";\r\npseudodsc:=\"\\C \";\r\n");
}

TEST_F(EntryStatementsTest, MagicCountAdvancesOnlyAfterAWholeEntry) {
  entries_.WriteEntryStatements(Entry("Magic"), "N,  P\\Q");
  EXPECT_EQ(magic_count_, 1.0f);
  EXPECT_EQ(CodeOf(Entry("Magic"), "no comma"), kMissingComma);
  // The failed entry before this one left the count at 1, so this entry takes index 2 and no
  // number is skipped.
  entries_.WriteEntryStatements(Entry("Magic"), "M,R");
  EXPECT_EQ(magic_count_, 2.0f);
  // A path whose doubled form is too long fails after the name statement;
  // the entry is not counted.
  EXPECT_EQ(CodeOf(Entry("Magic"), "O," + std::string(16376, '\\')), kTextTooLong);
  // The path of 16,376 backslashes doubles to 32,752 bytes, two over the limit. By then mgname[ 3]
  // is in the file and stays there, although the count is still 2.
  EXPECT_EQ(magic_count_, 2.0f);
  EXPECT_EQ(Header(),
            "mgname[ 1]:=\"N\";\r\nmgpath[ 1]:=\"P\\\\Q\";\r\n"
            "mgname[ 2]:=\"M\";\r\nmgpath[ 2]:=\"R\";\r\n"
            "mgname[ 3]:=\"O\";\r\n");
}

// An entry splits its whole value before it writes the first statement. "22,10" has one of the two
// commas InputPos needs, so not even ipz is written.
TEST_F(EntryStatementsTest, MissingCommaWritesNothingOfTheLine) {
  const struct {
    const char* keyword;
    std::string value;
    int code;
  } cases[] = {
      {"Body", "3", kMissingComma},         {"Body", "", kMissingComma},
      {"InputPos", "22,10", kMissingComma}, {"InputPos", "22,", kMissingComma},
      {"ClkCol", "14", kMissingComma},      {"Pseudo", "Gast", kMissingComma},
      {"MWCol", "", kMissingComma},
  };
  for (const auto& c : cases) EXPECT_EQ(CodeOf(Entry(c.keyword), c.value), c.code) << c.keyword;
  EXPECT_EQ(Header(), "");
}

// The first path doubles to exactly 32,750 bytes, which is still allowed as a text; the name,
// ":=", quotes and semicolon add 12 more, and the statement is refused.
TEST_F(EntryStatementsTest, TooLongStatementStopsTheLineThere) {
  // Statements go out one by one: the one that is too long, and those after
  // it, are not written; those before it are.
  EXPECT_EQ(CodeOf(Entry("FLayout"), std::string(16375, '\\')), kTextTooLong);
  // The empty field before the comma gives a short toplines statement. The body statement would
  // take 4 + 2 + 32,745 + 1 = 32,752 bytes.
  EXPECT_EQ(CodeOf(Entry("Body"), "," + std::string(32745, '9')), kTextTooLong);
  EXPECT_EQ(Header(), "toplines:=;\r\n");
}

}  // namespace
}  // namespace zvsw
