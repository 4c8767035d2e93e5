#include "config/convert_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/text_error.h"
#include "ground/run_error.h"
#include "support/bytes_file.h"

namespace zvsw {
namespace {

using testing::BytesFile;

// Records every match of the table walk.
class Recorder : public EntryStatementWriter {
 public:
  void WriteEntryStatements(const KeywordEntry& entry, std::string_view value) override {
    matches.push_back(std::string(entry.keyword) + "|" + std::string(value));
  }
  std::vector<std::string> matches;
};

std::vector<std::string> Walk(const std::string& bytes, KeywordTable table) {
  BytesFile file(bytes);
  ConfigReader reader(file);
  Recorder recorder;
  ConvertLines(reader, table, recorder);
  return recorder.matches;
}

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
  void WritesOddly(std::size_t line, const ValueHint& hint) override {
    told.push_back(std::to_string(line) + " odd " + std::to_string(static_cast<int>(hint.kind)) +
                   " " + std::string(hint.entry.keyword) + ": " + hint.text);
  }
  std::vector<std::string> told;
};

TEST(ConvertLines, StopsAtTheFirstFailingLine) {
  const KeywordEntry table[] = {{"Bad", ValueKind::kColourPair, {"bad"}}};
  class Failing : public EntryStatementWriter {
   public:
    void WriteEntryStatements(const KeywordEntry&, std::string_view value) override {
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
  EXPECT_EQ(writer.seen, (std::vector<std::string>{"ok", "fail"}));

  BytesFile failing_read("Bad ok\r\nBad more", /*fail_at_end=*/true);
  ConfigReader reader_of_failing(failing_read);
  EXPECT_THROW(ConvertLines(reader_of_failing, table, writer, &watch), RunError);
  EXPECT_EQ(watch.told, (std::vector<std::string>{"starts Bad", "starts Bad", "2|Bad|fail",
                                                  "starts Bad", "2|-|"}));
}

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

// A run-on keyword is told before its entry writes, so that a failure can
// say it; the other hints once the line has written, and never for a line
// that fails. A space that the code page lacks between keyword and value is
// told before the failure it causes.
TEST(ConvertLines, ValuesThatLookOtherThanMeantAreToldToTheWatch) {
  // Fails on a value without a comma, as the pairs do.
  class Writer : public EntryStatementWriter {
   public:
    void WriteEntryStatements(const KeywordEntry&, std::string_view value) override {
      if (value.find(',') == std::string_view::npos) throw RunError(kMissingComma);
    }
  };
  const auto walk = [](const std::string& config) {
    BytesFile file(config);
    ConfigReader reader(file);
    Writer writer;
    Watch watch;
    try {
      ConvertLines(reader, kKeywordEntries, writer, &watch);
    } catch (const RunError& error) {
      watch.told.push_back("code " + std::to_string(error.code()));
    }
    return watch.told;
  };
  EXPECT_EQ(
      walk("Clocks 1,72 ; x\r\n"
           "Body\t3,4  \r\n"
           "HelpOnError On,\r\n"
           "clkcol 1,2\r\n"
           "Body \xE2\x80\x83"
           "3,4\r\n"),
      (std::vector<std::string>{
          "1 odd 0 Clock: s 1,72 ; x", "starts Clock", "1 odd 2 Clock: ; x", "starts Body",
          "2 odd 1 Body: \t", "2 odd 3 Body:   ", "starts HelpOnError", "3 odd 4 HelpOnError: On,",
          "4 looks meant: clkcol", "5 odd 1 Body: \xE2\x80\x83", "5|-|", "code 65"}));
  EXPECT_EQ(walk("Bodyx\t3 4 ; x\r\nBody 1,2\r\n"),
            (std::vector<std::string>{"1 odd 0 Body: x\t3 4 ; x", "starts Body",
                                      "1|Body|x\t3 4 ; x", "code 5"}));
}

}  // namespace
}  // namespace zvsw
