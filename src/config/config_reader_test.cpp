#include "config/config_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ground/run_error.h"

namespace zvsw {
namespace {

using namespace std::string_literals;

// A file holding the given bytes, handed out as a regular file does: every
// read is as long as asked for while bytes are left.
class BytesFile : public ByteSource {
 public:
  explicit BytesFile(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

std::vector<std::string> Lines(const std::string& bytes) {
  BytesFile file(bytes);
  ConfigReader reader(file);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
  return lines;
}

int ErrorCode(const std::string& bytes) {
  try {
    Lines(bytes);
  } catch (const RunError& error) {
    return error.code();
  }
  return 0;
}

TEST(ConfigReader, CutsBytesIntoLines) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty file", "", {}},
      {"0x1A first",
       "\x1a"
       "ClkCol 1,2\r\n",
       {}},
      {"CR LF", "A\r\nB\r\n", {"A", "B"}},
      {"CR alone", "A\rB\r", {"A", "B"}},
      {"LF alone is an ordinary byte", "A\nB\n", {"A\nB\n"}},
      {"LF after CR LF starts the next line", "A\r\n\nB", {"A", "\nB"}},
      {"CR CR LF gives an empty line", "A\r\r\nB", {"A", "", "B"}},
      {"last line without line end", "A\r\nlast", {"A", "last"}},
      {"0x1A ends the data for good",
       "ClkCol 14,1\r\n\x1a"
       "Col1 2,3\r\n",
       {"ClkCol 14,1"}},
      {"0x1A ends a line without line end", "A\x1a\r\nB", {"A"}},
      {"NUL, tab and high bytes stay", "a\0\t\x81\xff\r\n"s, {"a\0\t\x81\xff"s}},
      {"empty lines", "\r\n\r\n", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.name;
}

TEST(ConfigReader, LineLengthLimit) {
  std::string longest(32750, 'x');
  EXPECT_EQ(Lines(longest + "\r\nB"), (std::vector<std::string>{longest, "B"}));
  EXPECT_EQ(Lines(longest), std::vector<std::string>{longest});
  EXPECT_EQ(ErrorCode(longest + "x\r\nB"), kTextTooLong);
  EXPECT_EQ(ErrorCode("A\r\n" + longest + "x"), kTextTooLong);
}

TEST(ConfigReader, CrLfSplitAcrossReads) {
  // Three lines fill the first 64 KiB read up to a CR in its last byte; the
  // LF that belongs to it comes with the next read.
  std::string body(21843, 'x');
  std::string bytes = body + "\r\n" + body + "\r\n" + std::string(21845, 'y') + "\r\nB";
  ASSERT_EQ(bytes[65535], '\r');
  auto lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].size(), 21845u);
  EXPECT_EQ(lines[3], "B");
}

TEST(ConfigReader, LineSurvivesTheEndTestAtTheEdgeOfARead) {
  // The third line's CR falls on the last three bytes of the first 64 KiB
  // read, so the end test after it may refill the buffer the line came from;
  // the second read is as long as the first and would overwrite it.
  std::string body(21843, 'x');
  for (std::size_t length : {21843u, 21844u, 21845u}) {
    std::string third(length, 'y');
    std::string full = body + "\r\n";
    BytesFile file(full + full + third + "\r\n" + full + full + full);
    ConfigReader reader(file);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) {
      std::string_view line = reader.ReadLine();
      bool at_end = reader.AtEnd();
      lines.emplace_back(line);
      if (at_end) break;
    }
    // Compared as a whole: a printed mismatch would be 130,000 bytes long.
    EXPECT_TRUE(lines == (std::vector<std::string>{body, body, third, body, body, body}))
        << "third line of " << length << " bytes";
  }
}

TEST(ConfigReader, ReadingPastTheEndFails) {
  for (std::string bytes : {""s, "\x1a"s, "A\r\n"s}) {
    BytesFile file(bytes);
    ConfigReader reader(file);
    while (!reader.AtEnd()) reader.ReadLine();
    try {
      reader.ReadLine();
      ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), kReadPastEnd);
    }
  }
}

TEST(ConfigReader, ReadFailureCarriesItsCode) {
  class FailingFile : public ByteSource {
   public:
    std::size_t Read(char*, std::size_t) override { throw RunError(kDiskError); }
  } file;
  ConfigReader reader(file);
  try {
    reader.AtEnd();
    ADD_FAILURE() << "a failed read went unnoticed";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kDiskError);
  }
}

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
  BytesFile file("Bad ok\r\nBad fail\r\nBad later\r\n");
  ConfigReader reader(file);
  EXPECT_THROW(ConvertLines(reader, table, writer), RunError);
  EXPECT_EQ(writer.seen, (std::vector<std::string>{"ok", "fail"}));
}

}  // namespace
}  // namespace zvsw
