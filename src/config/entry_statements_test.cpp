/*
 * Drives EntryStatements directly with entries of the real table and compares the header file that
 * results, byte for byte or by statement names. The fixture gives each test its own scratch
 * directory, an open header and a magic count of 0. Entries are written first and the header is
 * read last, because reading it closes it. Failing values go through a helper that turns the error
 * into a code, so a test can go on to check what was written before the failure.
 */
#include "config/entry_statements.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ground/run_error.h"
#include "support/raised_code.h"
#include "support/scratch_dir.h"

namespace zvsw {
namespace {

using enum ValueKind;

// Runs entries against a header file in a scratch directory.
class EntryStatementsTest : public ::testing::Test {
 protected:
  // The path is kept in a member so that the C string handed to OpenHeader stays valid as long as
  // the fixture does.
  void SetUp() override {
    path_ = (dir_ / "ZVDAT.MH").string();
    header_.OpenHeader(path_.c_str());
  }

  // Closes the header before reading it back, so a test calls this after its last entry.
  std::string Header() {
    header_.CloseHeader();
    return dir_.Read("ZVDAT.MH");
  }

  // The names of the header's statements, in order.
  std::vector<std::string> Names() {
    std::istringstream lines(Header());
    std::vector<std::string> names;
    // getline leaves the \r of each line end in place; it falls away with everything from ":=" on,
    // so "body:=2,3;\r" yields body.
    for (std::string line; std::getline(lines, line);)
      names.push_back(line.substr(0, line.find(":=")));
    return names;
  }

  int CodeOf(const KeywordEntry& entry, std::string_view value) {
    return testing::RaisedCode([&] { entries_.WriteEntryStatements(entry, value); });
  }

  // The keyword must be given whole, for "Help " with its blank. An unknown one throws, since
  // there is no entry to return a reference to.
  const KeywordEntry& Entry(std::string_view keyword) {
    for (const KeywordEntry& entry : kKeywordEntries) {
      if (entry.keyword == keyword) return entry;
    }
    throw std::logic_error("no such keyword");
  }

  testing::ScratchDir dir_;
  std::string path_;
  HeaderWriter header_;
  float magic_count_ = 0;
  // Holds references to header_ and magic_count_, so it must stay declared after them. Tests read
  // magic_count_ directly to see what an entry did to it.
  EntryStatements entries_{header_, magic_count_};
};

TEST_F(EntryStatementsTest, EveryEntryWritesItsNamesInOrder) {
  const struct {
    std::string keyword;
    ValueKind kind;
    std::vector<std::string> names;
  } expected[] = {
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
      {"Magic", kMagicEntry, {"mgname[ 1]", "mgpath[ 1]"}},
      {"HWPos", kFieldPair, {"hwz", "hws"}},
      {"DWPos", kFieldPair, {"dwz", "dws"}},
      {"InputPos", kFieldTriple, {"ipz", "ips", "ipb"}},
      {"BWPos", kFieldPair, {"bwz", "bws"}},
      {"BInputPos", kFieldTriple, {"pwz", "pws", "pwb"}},
      {"Pseudo", kQuotedPair, {"pseudonm", "pseudodsc"}},
  };
  // The loop indexes expected by the table's size, so a difference in length has to stop the test
  // here.
  ASSERT_EQ(std::size(expected), kKeywordEntries.size());
  std::vector<std::string> all_names;
  for (std::size_t i = 0; i < kKeywordEntries.size(); ++i) {
    EXPECT_EQ(kKeywordEntries[i].keyword, expected[i].keyword) << "entry " << i + 1;
    EXPECT_EQ(kKeywordEntries[i].kind, expected[i].kind) << expected[i].keyword;
    // "1,2,3" has enough commas for every kind: a pair takes 1 and "2,3", a triple takes one field
    // each, and the switch simply writes FALSE. The single Magic entry finds the count at 0, hence
    // the subscript [ 1] in the expected names.
    entries_.WriteEntryStatements(kKeywordEntries[i], "1,2,3");
    all_names.insert(all_names.end(), expected[i].names.begin(), expected[i].names.end());
  }
  EXPECT_EQ(Names(), all_names);
}

// Shows what is left untouched as well as what changes. Paths get their backslashes doubled but
// inner quotes stay as they are, while the Pseudo fields keep single backslashes. Blanks and tabs
// around bare fields survive, a pair is cut at its first comma, and ",," makes three empty fields.
// "ON" is not "on" and gives FALSE.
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

// The entry without a comma leaves the count at 1, so the next good one takes subscript 2 and no
// number is skipped.
TEST_F(EntryStatementsTest, MagicCountAdvancesOnlyAfterAWholeEntry) {
  entries_.WriteEntryStatements(Entry("Magic"), "N,  P\\Q");
  EXPECT_EQ(magic_count_, 1.0f);
  EXPECT_EQ(CodeOf(Entry("Magic"), "no comma"), kMissingComma);
  entries_.WriteEntryStatements(Entry("Magic"), "M,R");
  EXPECT_EQ(magic_count_, 2.0f);
  // A path whose doubled form is too long fails after the name statement;
  // the entry is not counted.
  EXPECT_EQ(CodeOf(Entry("Magic"), "O," + std::string(16376, '\\')), kTextTooLong);
  // The 16376 backslashes double to 32752 characters, and that happens only after mgname[ 3] has
  // gone out. The name statement therefore stays in the header while the count remains 2.
  EXPECT_EQ(magic_count_, 2.0f);
  EXPECT_EQ(Header(),
            "mgname[ 1]:=\"N\";\r\nmgpath[ 1]:=\"P\\\\Q\";\r\n"
            "mgname[ 2]:=\"M\";\r\nmgpath[ 2]:=\"R\";\r\n"
            "mgname[ 3]:=\"O\";\r\n");
}

// Each value is at least one comma short: "22,10" has one where a triple needs two. All cases
// share one open header, so a single check at the end shows that none of them wrote anything.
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

TEST_F(EntryStatementsTest, TooLongStatementStopsTheLineThere) {
  // Statements go out one by one: the one that is too long, and those after
  // it, are not written; those before it are.
  EXPECT_EQ(CodeOf(Entry("FLayout"), std::string(16375, '\\')), kTextTooLong);
  // The leading comma makes the first field empty, so toplines goes out with no value before the
  // long second field fails.
  EXPECT_EQ(CodeOf(Entry("Body"), "," + std::string(32745, '9')), kTextTooLong);
  EXPECT_EQ(Header(), "toplines:=;\r\n");
}

}  // namespace
}  // namespace zvsw
