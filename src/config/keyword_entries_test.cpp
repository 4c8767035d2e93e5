/*
 * Tests the keyword table and its matching functions, the statements written for each entry, and
 * the walk that joins them to the configuration reader. The statement tests use a real header file
 * in a scratch directory. The walk tests read from bytes in memory and replace the statement
 * writer with one that records or throws, so they see exactly which entry and value were passed
 * on. A recording watch shows the order of starts, failures and near misses, and the line number
 * given with the latter two.
 */
#include "config/keyword_entries.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/near_miss.h"
#include "config/text_error.h"
#include "ground/run_error.h"
#include "support/bytes_file.h"
#include "support/raised_code.h"
#include "support/scratch_dir.h"

namespace zvsw {
namespace {

using namespace std::string_literals;

using testing::BytesFile;

// A match is a plain prefix test, so "ColBarX" counts as ColBar, while a leading blank, another
// case or a byte order mark in front prevents it. "Help" alone is shorter than "Help " and fails
// on length; a tab does not stand in for the keyword's blank. The byte order mark is a literal of
// its own because the C of ClkCol would otherwise be read as part of the hex escape.
TEST(KeywordMatches, ComparesTheLeadingBytesExactly) {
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

// Only blanks directly after the keyword go; a tab and trailing blanks stay. "Help    x" loses
// five bytes as keyword and the remaining three blanks by stripping. In "Col12 3,4" the 2 is left
// at the front of the value, since nothing demands a separator. The s suffix keeps the text after
// the zero byte, where a plain literal would end.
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

// A blank or tab before the semicolon makes the line an ordinary one, which is then offered to the
// entries.
TEST(IsComment, OnlyASemicolonInTheFirstByte) {
  EXPECT_TRUE(IsComment("; Farben"));
  EXPECT_TRUE(IsComment(";"));
  EXPECT_FALSE(IsComment(""));
  EXPECT_FALSE(IsComment(" ; not a comment"));
  EXPECT_FALSE(IsComment("\t;"));
}

// Guards what a new or changed entry could break: the length range of keywords, the lower case of
// header names and the number of entries of each kind, which add up to 39.
TEST(KeywordEntries, TableInvariants) {
  ASSERT_EQ(kKeywordEntries.size(), 39u);
  std::map<ValueKind, int> kinds;
  for (const KeywordEntry& entry : kKeywordEntries) {
    ++kinds[entry.kind];
    EXPECT_GE(entry.keyword.size(), 4u) << entry.keyword;
    EXPECT_LE(entry.keyword.size(), 11u) << entry.keyword;
    // If two keywords matched the same line, the shorter would be a prefix of the longer. Ruling
    // that out means a line matches at most one entry of this table. Entries are told apart by
    // address, so a keyword listed twice is caught as well.
    for (const KeywordEntry& other : kKeywordEntries) {
      if (&entry != &other) {
        EXPECT_FALSE(other.keyword.starts_with(entry.keyword))
            << entry.keyword << " is a prefix of " << other.keyword;
      }
    }
    for (std::string_view name : entry.names) {
      // isupper is undefined for negative values, hence the cast. Unused names are empty and pass
      // through without a check.
      for (char c : name) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << name;
    }
  }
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

  // Ends writing for the test: the header is closed before its bytes are read back.
  std::string Header() {
    header_.CloseHeader();
    return dir_.Read("ZVDAT.MH");
  }

  // The names of the header's statements, in order.
  std::vector<std::string> Names() {
    std::istringstream lines(Header());
    std::vector<std::string> names;
    // Each line still ends in \r here; cutting at ":=" drops it together with the value.
    for (std::string line; std::getline(lines, line);)
      names.push_back(line.substr(0, line.find(":=")));
    return names;
  }

  // Lets a test compare the code of a failing entry and then carry on with the same header and
  // count.
  int CodeOf(const KeywordEntry& entry, std::string_view value) {
    return testing::RaisedCode([&] { entries_.WriteEntryStatements(entry, value); });
  }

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
  // Bound by reference to the two members above, which therefore have to be constructed first.
  EntryStatements entries_{header_, magic_count_};
};

TEST_F(EntryStatementsTest, EveryEntryWritesItsNamesInOrder) {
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
  // Must be fatal, because the loop below uses one index for both lists.
  ASSERT_EQ(expected.size(), kKeywordEntries.size());
  std::vector<std::string> all_names;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(kKeywordEntries[i].keyword, expected[i].first) << "entry " << i + 1;
    // One value serves all kinds, as its two commas satisfy even the triples. The names pile up in
    // a single header and are compared at the end, which also proves the order of statements
    // across entries.
    entries_.WriteEntryStatements(kKeywordEntries[i], "1,2,3");
    all_names.insert(all_names.end(), expected[i].second.begin(), expected[i].second.end());
  }
  EXPECT_EQ(Names(), all_names);
}

// Commas past the first belong to the second field of a pair, so Clock writes a tab and "2,3" for
// clocks. Doubling is for paths alone: Pseudo quotes its fields with their backslashes unchanged.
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

// The subscripts in the header run 1, 2, 3 although four entries were tried. The one without a
// comma fails before it writes, and the last one writes its name statement but fails on the path,
// so a further entry would use 3 again.
TEST_F(EntryStatementsTest, MagicCountAdvancesOnlyAfterAWholeEntry) {
  entries_.WriteEntryStatements(Entry("Magic"), "N,  P\\Q");
  EXPECT_EQ(magic_count_, 1.0f);
  EXPECT_EQ(CodeOf(Entry("Magic"), "no comma"), kMissingComma);
  entries_.WriteEntryStatements(Entry("Magic"), "M,R");
  EXPECT_EQ(magic_count_, 2.0f);
  // A path whose doubled form is too long fails after the name statement;
  // the entry is not counted.
  EXPECT_EQ(CodeOf(Entry("Magic"), "O," + std::string(16376, '\\')), kTextTooLong);
  EXPECT_EQ(magic_count_, 2.0f);
  EXPECT_EQ(Header(),
            "mgname[ 1]:=\"N\";\r\nmgpath[ 1]:=\"P\\\\Q\";\r\n"
            "mgname[ 2]:=\"M\";\r\nmgpath[ 2]:=\"R\";\r\n"
            "mgname[ 3]:=\"O\";\r\n");
}

// Splitting and reading the value come before the first write for every kind tried here, so the
// shared header is still empty after seven failures.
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
  // An empty first field is valid and is written as toplines:=; before the second, of 32745
  // digits, is refused.
  EXPECT_EQ(CodeOf(Entry("Body"), "," + std::string(32745, '9')), kTextTooLong);
  EXPECT_EQ(Header(), "toplines:=;\r\n");
}

// Records every match of the table walk.
class Recorder : public EntryStatementWriter {
 public:
  void WriteEntryStatements(const KeywordEntry& entry, std::string_view value) override {
    // Copied into a string, since the value is a view into the line at work and need not outlast
    // it.
    matches.push_back(std::string(entry.keyword) + "|" + std::string(value));
  }
  std::vector<std::string> matches;
};

// Runs without a watch, so near misses are not looked for and a RunError would reach the test
// directly.
std::vector<std::string> Walk(const std::string& bytes, KeywordTable table) {
  BytesFile file(bytes);
  ConfigReader reader(file);
  Recorder recorder;
  ConvertLines(reader, table, recorder);
  return recorder.matches;
}

// The real table has no overlapping keywords, so a small one supplies them. "Col12 3,4" matches
// Col1 with "2 3,4" left and then Col with "12 3,4" left: the walk does not stop at the first
// match. "Col\t1" reaches Col only, and its tab stays in the value. The comment, the indented
// line, the lower-case line and the too short ones leave no record.
TEST(ConvertLines, TestsEveryEntryForEveryLineInTableOrder) {
  // Overlapping keywords: one line is offered to both entries, in table order.
  const KeywordEntry table[] = {
      {"Col1", ValueKind::kColourPair, {"col1"}},
      {"Col", ValueKind::kColourPair, {"col"}},
      {"Help ", ValueKind::kQuotedPath, {"help"}},
  };
  std::string config =
      "; Col1 comment\r\n"
      "Col12 3,4\r\n"
      " Col1 1,2\r\n"
      "col1 1,2\r\n"
      "Co\r\n"
      "Help   x \r\n"
      "Help\tx\r\n"
      "Help\r\n"
      "Col\t1\r\n";
  EXPECT_EQ(Walk(config, table), (std::vector<std::string>{
                                     "Col1|2 3,4",
                                     "Col|12 3,4",
                                     "Help |x ",
                                     "Col|\t1",
                                 }));
}

TEST(ConvertLines, EmptyTableReadsEverythingAndMatchesNothing) {
  EXPECT_TRUE(Walk("A\r\nB\r\n", {}).empty());
}

// Writes down what the walk tells it.
class Watch : public ConversionWatch {
 public:
  void EntryStarts(const KeywordEntry& entry) override {
    told.push_back("starts " + std::string(entry.keyword));
  }
  void ConversionFailed(std::size_t line, const KeywordEntry* entry,
                        std::string_view value) override {
    told.push_back(std::to_string(line) + "|" + (entry ? std::string(entry->keyword) : "-") + "|" +
                   std::string(value));
  }
  void LooksMeant(std::size_t line, const NearMiss& miss) override {
    told.push_back(std::to_string(line) + " looks meant: " + miss.word);
  }
  std::vector<std::string> told;
};

TEST(ConvertLines, StopsAtTheFirstFailingLine) {
  const KeywordEntry table[] = {{"Bad", ValueKind::kColourPair, {"bad"}}};
  class Failing : public EntryStatementWriter {
   public:
    void WriteEntryStatements(const KeywordEntry&, std::string_view value) override {
      // Recorded before the throw, so the failing value appears in seen and a later one would show
      // that the walk had gone on.
      seen.emplace_back(value);
      if (value == "fail") throw RunError(kMissingComma);
    }
    std::vector<std::string> seen;
  } writer;
  // The watch hears of the failing entry with its line and value, and of a
  // failed read with the line that could not be read.
  Watch watch;
  BytesFile file("Bad ok\r\nBad fail\r\nBad later\r\n");
  ConfigReader reader(file);
  EXPECT_THROW(ConvertLines(reader, table, writer, &watch), RunError);
  // Checked before the second walk, which uses the same writer and adds another "ok".
  EXPECT_EQ(writer.seen, (std::vector<std::string>{"ok", "fail"}));

  BytesFile failing_read("Bad ok\r\nBad more", /*fail_at_end=*/true);
  ConfigReader reader_of_failing(failing_read);
  EXPECT_THROW(ConvertLines(reader_of_failing, table, writer, &watch), RunError);
  EXPECT_EQ(watch.told, (std::vector<std::string>{"starts Bad", "starts Bad", "2|Bad|fail",
                                                  "starts Bad", "2|-|"}));
}

// The sharp s, C3 9F in UTF-8, becomes E1, and the double line E2 95 90 becomes CD; the second
// line already holds E1 and 84 and is left alone. The euro signs do no harm, because comments and
// lines without a keyword are never converted. The FLayout line fails and ends the walk, so the
// last line is not read.
TEST(ConvertLines, EntriesTakeTheLineInCodePage437) {
  // UTF-8 lines become code page 437, code page 437 lines stay, and a
  // character the code page lacks matters only in a line that writes.
  const std::string config =
      "Pseudo Zorvik,Die Mailbox am Flu\xC3\x9F \xE2\x95\x90\r\n"
      "Pseudo Zorvik,Flu\xE1 \x84\r\n"
      "; 5 \xE2\x82\xAC im Kommentar\r\n"
      "Preis 5 \xE2\x82\xAC\r\n"
      "FLayout C:\\\xE2\x80\x9E"
      "A\xE2\x80\x9C\r\n"
      "Pseudo never read,x\r\n";
  BytesFile file(config);
  ConfigReader reader(file);
  Recorder recorder;
  Watch watch;
  try {
    ConvertLines(reader, kKeywordEntries, recorder, &watch);
    ADD_FAILURE() << "the euro sign went through";
  } catch (const TextError& error) {
    EXPECT_EQ(error.code(), kBadCharacter);
    EXPECT_EQ(error.column(), 12u);
    EXPECT_EQ(error.character(), U'\u201E');
  }
  EXPECT_EQ(recorder.matches, (std::vector<std::string>{"Pseudo|Zorvik,Die Mailbox am Flu\xE1 \xCD",
                                                        "Pseudo|Zorvik,Flu\xE1 \x84"}));
  // Told as a failure of the line read last, before its entry started.
  EXPECT_EQ(watch.told, (std::vector<std::string>{"starts Pseudo", "starts Pseudo", "5|-|"}));
}

TEST(ConvertLines, LinesThatLookMeantAreToldToTheWatch) {
  BytesFile file(
      "; clkcol 1,2\r\n"
      "clkcol 14,1\r\n"
      "\r\n"
      "ClkCol 14,1\r\n"
      "Beep 1,2\r\n"
      " Body 3,20\r\n");
  ConfigReader reader(file);
  Recorder recorder;
  Watch watch;
  ConvertLines(reader, kKeywordEntries, recorder, &watch);
  EXPECT_EQ(watch.told, (std::vector<std::string>{"2 looks meant: clkcol", "starts ClkCol",
                                                  "6 looks meant: Body"}));
}

}  // namespace
}  // namespace zvsw
