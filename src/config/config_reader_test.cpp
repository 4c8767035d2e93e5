#include "config/config_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "run/run_error.h"
#include "support/scratch_dir.h"

namespace zvsw {
namespace {

using namespace std::string_literals;

// A descriptor reading the given bytes from their start.
class BytesFile {
 public:
  explicit BytesFile(const std::string& bytes) : fd_(::memfd_create("config", 0)) {
    EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::lseek(fd_, 0, SEEK_SET);
  }
  ~BytesFile() { ::close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::vector<std::string> Lines(const std::string& bytes) {
  BytesFile file(bytes);
  ConfigReader reader(file.fd());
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

TEST(ConfigReader, ReadingPastTheEndFails) {
  for (std::string bytes : {""s, "\x1a"s, "A\r\n"s}) {
    BytesFile file(bytes);
    ConfigReader reader(file.fd());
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
  testing::ScratchDir dir;
  int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  ConfigReader reader(fd);
  try {
    reader.AtEnd();
    ADD_FAILURE() << "reading a directory succeeded";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kAccessDenied);
  }
  ::close(fd);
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
  ConfigReader reader(file.fd());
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
  ConfigReader reader(file.fd());
  EXPECT_THROW(ConvertLines(reader, table, writer), RunError);
  EXPECT_EQ(writer.seen, (std::vector<std::string>{"ok", "fail"}));
}

}  // namespace
}  // namespace zvsw
