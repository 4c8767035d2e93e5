#include "config/config_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ground/run_error.h"
#include "support/bytes_file.h"
#include "support/raised_code.h"

namespace zvsw {
namespace {

using namespace std::string_literals;

using testing::BytesFile;
using testing::PiecesFile;

std::vector<std::string> LinesOf(ByteSource& file) {
  ConfigReader reader(file);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
  return lines;
}

std::vector<std::string> Lines(const std::string& bytes) {
  BytesFile file(bytes);
  return LinesOf(file);
}

// `count` lines of `length` bytes each, every one ended by CR LF.
std::string FullLines(std::size_t count, std::size_t length) {
  std::string lines;
  for (std::size_t i = 0; i < count; ++i) lines += std::string(length, 'y') + "\r\n";
  return lines;
}

int ErrorCode(const std::string& bytes) {
  return testing::RaisedCode([&] { Lines(bytes); });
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
      {"LF alone", "A\nB\n", {"A", "B"}},
      {"mixed line ends", "A\r\nB\nC\rD", {"A", "B", "C", "D"}},
      {"LF after CR LF ends an empty line", "A\r\n\nB", {"A", "", "B"}},
      {"LF CR is two line ends", "A\n\rB", {"A", "", "B"}},
      {"LF CR LF is two line ends", "A\n\r\nB", {"A", "", "B"}},
      {"CR CR LF gives an empty line", "A\r\r\nB", {"A", "", "B"}},
      {"LF LF gives an empty line", "A\n\nB", {"A", "", "B"}},
      {"LF first", "\nA", {"", "A"}},
      {"last line without line end", "A\r\nlast", {"A", "last"}},
      {"0x1A ends the data for good",
       "ClkCol 14,1\r\n\x1a"
       "Col1 2,3\r\n",
       {"ClkCol 14,1"}},
      {"0x1A ends a line without line end", "A\x1a\r\nB", {"A"}},
      {"NUL, tab, 0x0B, 0x0C and high bytes stay",
       "a\0\t\x0b\x0c\x81\xff\r\n"s,
       {"a\0\t\x0b\x0c\x81\xff"s}},
      {"byte-order mark skipped",
       "\xef\xbb\xbf"
       "A\r\nB",
       {"A", "B"}},
      {"byte-order mark alone", "\xef\xbb\xbf", {}},
      {"byte-order mark and a line end", "\xef\xbb\xbf\n", {""}},
      {"byte-order mark and 0x1A",
       "\xef\xbb\xbf\x1a"
       "A",
       {}},
      {"only the first byte-order mark",
       "\xef\xbb\xbf\xef\xbb\xbf"
       "A",
       {"\xef\xbb\xbf"
        "A"}},
      {"byte-order mark on a later line",
       "A\n\xef\xbb\xbf"
       "B",
       {"A",
        "\xef\xbb\xbf"
        "B"}},
      {"byte-order mark inside a line",
       "A\xef\xbb\xbf"
       "B",
       {"A\xef\xbb\xbf"
        "B"}},
      {"first two bytes of a mark",
       "\xef\xbb"
       "A",
       {"\xef\xbb"
        "A"}},
      {"first two bytes of a mark alone", "\xef\xbb", {"\xef\xbb"}},
      {"mark's bytes in another order",
       "\xbb\xef\xbf"
       "A",
       {"\xbb\xef\xbf"
        "A"}},
      {"empty lines", "\r\n\r\n", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.name;
}

TEST(ConfigReader, LineLengthLimit) {
  // The limit counts the bytes in front of the line end, whichever it is;
  // a byte-order mark is not part of the line.
  std::string longest(32750, 'x');
  for (const char* line_end : {"\r\n", "\r", "\n"}) {
    EXPECT_EQ(Lines(longest + line_end + "B"), (std::vector<std::string>{longest, "B"}));
    EXPECT_EQ(ErrorCode(longest + "x" + line_end + "B"), kTextTooLong);
  }
  EXPECT_EQ(Lines(longest), std::vector<std::string>{longest});
  EXPECT_EQ(Lines("\xef\xbb\xbf" + longest + "\n"), std::vector<std::string>{longest});
  EXPECT_EQ(ErrorCode("A\r\n" + longest + "x"), kTextTooLong);
}

TEST(ConfigReader, LineLengthLimitAcrossReads) {
  // The long line starts 10,000 bytes before the end of the first 64 KiB
  // read and goes on in the second.
  std::string before = FullLines(555, 98) + std::string(34, 'z') + "\r\n";
  ASSERT_EQ(before.size(), 65536u - 10000u);
  std::string longest(32750, 'x');
  auto lines = Lines(before + longest + "\r\nB");
  ASSERT_EQ(lines.size(), 558u);
  EXPECT_TRUE(lines[556] == longest);
  EXPECT_EQ(lines[557], "B");
  EXPECT_EQ(Lines(before + longest).size(), 557u);
  EXPECT_EQ(ErrorCode(before + longest + "x\r\nB"), kTextTooLong);
  EXPECT_EQ(ErrorCode(before + longest + "x"), kTextTooLong);

  // The same lines in reads of 4096 bytes and less.
  for (std::size_t length : {32750u, 32751u}) {
    std::string line(length, 'x');
    std::vector<std::string> pieces = {"A\r\n" + line.substr(0, 4000)};
    for (std::size_t at = 4000; at < length; at += 4096) pieces.push_back(line.substr(at, 4096));
    pieces.push_back("\r\nB");
    PiecesFile file(pieces);
    std::vector<std::string> got;
    const int code = testing::RaisedCode([&] { got = LinesOf(file); });
    if (length == 32750u) {
      EXPECT_EQ(code, 0);
      EXPECT_TRUE(got == (std::vector<std::string>{"A", line, "B"}));
    } else {
      EXPECT_EQ(code, kTextTooLong);
    }
  }
}

// `count` times `text`.
std::string Times(std::size_t count, const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += text;
  return out;
}

TEST(ConfigReader, LineLimitCountsTheLineInCodePage437) {
  // A UTF-8 line counts the bytes it becomes in code page 437, so one text
  // meets the limit alike in every form; a line that is no UTF-8 counts its
  // bytes. The reader hands on the line as it stands.
  const struct {
    const char* name;
    std::string character;  // one byte in code page 437
  } cases[] = {
      {"ASCII", "x"},
      {"code page 437", "\x84"},
      {"UTF-8, two bytes", "\xC3\xA4"},
      {"UTF-8, three bytes", "\xE2\x95\x90"},
      {"a letter and a combining mark", "u\xCC\x88"},
      {"a character code page 437 lacks, counted as one", "\xE2\x82\xAC"},
      {"four bytes, the most a character takes", "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    const std::string longest = Times(32750, c.character);
    for (const char* line_end : {"\r\n", "\n"}) {
      EXPECT_TRUE(Lines("A\r\n" + longest + line_end + "B") ==
                  (std::vector<std::string>{"A", longest, "B"}))
          << c.name;
      EXPECT_EQ(ErrorCode("A\r\n" + longest + c.character + line_end + "B"), kTextTooLong)
          << c.name;
    }
    EXPECT_TRUE(Lines(longest) == std::vector<std::string>{longest}) << c.name;
    EXPECT_EQ(ErrorCode(longest + c.character), kTextTooLong) << c.name;
    // In reads of 4096 bytes.
    for (std::size_t count : {32750u, 32751u}) {
      const std::string line = Times(count, c.character);
      std::vector<std::string> pieces = {"A\r\n"};
      for (std::size_t at = 0; at < line.size(); at += 4096)
        pieces.push_back(line.substr(at, 4096));
      pieces.push_back("\r\nB");
      PiecesFile file(pieces);
      std::vector<std::string> got;
      const int code = testing::RaisedCode([&] { got = LinesOf(file); });
      if (count == 32750u) {
        EXPECT_EQ(code, 0) << c.name;
        EXPECT_TRUE(got == (std::vector<std::string>{"A", line, "B"})) << c.name;
      } else {
        EXPECT_EQ(code, kTextTooLong) << c.name;
      }
    }
  }
  // A line in both: not UTF-8 as a whole, so its bytes count.
  EXPECT_EQ(ErrorCode(Times(16376, "\xC3\xA4") + "\x84"), kTextTooLong);
  // The line that fails is the one after the last one read.
  BytesFile file("A\r\n" + Times(32751, "\xC3\xA4") + "\r\nB");
  ConfigReader reader(file);
  EXPECT_EQ(reader.ReadLine(), "A");
  EXPECT_EQ(testing::RaisedCode([&] { reader.ReadLine(); }), kTextTooLong);
  EXPECT_EQ(reader.line_number(), 1u);
}

TEST(ConfigReader, LineEndsAroundBlockEdges) {
  // A line of every length up to a little more than two blocks of 128
  // bytes, so that its CR, its CR and LF, or its LF, fall on every position
  // of a block and on both sides of the block edges.
  for (std::size_t length = 0; length < 300; ++length) {
    std::string line(length, 'x');
    for (const char* line_end : {"\r\n", "\r", "\n"}) {
      ASSERT_EQ(Lines(line + line_end + "B" + line_end + "C"),
                (std::vector<std::string>{line, "B", "C"}))
          << length << " bytes, line end " << std::string(line_end).size() << " bytes, "
          << (line_end[0] == '\n' ? "LF" : "CR");
    }
  }
}

TEST(ConfigReader, LineEndsAroundTheEdgeOfARead) {
  // The line end of the last line of the first 64 KiB read falls on its
  // last bytes or just behind it.
  std::string before = FullLines(650, 98);  // 65,000 bytes
  for (std::size_t length = 520; length < 545; ++length) {
    std::string line(length, 'x');
    for (const char* line_end : {"\r\n", "\r", "\n", "\n\r"}) {
      // LF CR is two line ends, with an empty line between them.
      const bool two = std::string(line_end) == "\n\r";
      auto lines = Lines(before + line + line_end + "B" + line_end);
      ASSERT_EQ(lines.size(), two ? 654u : 652u);
      EXPECT_TRUE(lines[650] == line) << length << " bytes";
      EXPECT_EQ(lines[two ? 652 : 651], "B") << length << " bytes";
    }
  }
}

TEST(ConfigReader, ReadsOfAnyLength) {
  // After a 0x1A no read is made at all; otherwise one read more finds the
  // end of the file.
  const struct {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
    int reads_after_end;
  } cases[] = {
      {"CR and LF in two reads", {"A\r", "\nB\r\n"}, {"A", "B"}, 1},
      {"one byte a read", {"A", "\r", "\n", "B", "\r", "\n", "\n"}, {"A", "B", ""}, 1},
      {"CR ends a read, the next starts with a CR", {"A\r", "\r\nB"}, {"A", "", "B"}, 1},
      {"CR ends a read, the next starts with the line", {"A\r", "B"}, {"A", "B"}, 1},
      {"a line in three reads", {"A", "BC", "D\r\n"}, {"ABCD"}, 1},
      {"LF after CR LF in the next read", {"A\r\n", "\nB"}, {"A", "", "B"}, 1},
      {"LF ends a read, the next starts with an LF", {"A\n", "\nB"}, {"A", "", "B"}, 1},
      {"LF of a CR LF alone in a read", {"A\r", "\n", "\nB"}, {"A", "", "B"}, 1},
      {"byte-order mark a byte a read", {"\xef", "\xbb", "\xbf", "A\n"}, {"A"}, 1},
      {"byte-order mark in two reads",
       {"\xef\xbb",
        "\xbf"
        "A\n"},
       {"A"},
       1},
      {"byte-order mark alone in its read", {"\xef\xbb\xbf", "A"}, {"A"}, 1},
      {"byte-order mark cut short",
       {"\xef", "\xbb", "A"},
       {"\xef\xbb"
        "A"},
       1},
      {"byte-order mark cut short by the end", {"\xef", "\xbb"}, {"\xef\xbb"}, 1},
      {"byte-order mark cut short by 0x1A",
       {"\xef",
        "\x1a"
        "A"},
       {"\xef"},
       0},
      {"byte-order mark and 0x1A in the next read", {"\xef\xbb\xbf", "\x1a"}, {}, 0},
      {"0x1A after the last line end", {"A\r\n\x1a"}, {"A"}, 0},
      {"0x1A after a last line without line end", {"A\r\nB\x1a"}, {"A", "B"}, 0},
      {"0x1A alone in the last read", {"A\r\n", "\x1a"}, {"A"}, 0},
      {"0x1A starts a read", {"A\r", "\x1a\nB\r\n"}, {"A"}, 0},
      {"0x1A ends a line in the next read", {"A", "B\x1a\r\n"}, {"AB"}, 0},
  };
  for (const auto& c : cases) {
    PiecesFile file(c.pieces);
    EXPECT_EQ(LinesOf(file), c.lines) << c.name;
    EXPECT_EQ(file.reads_after_end(), c.reads_after_end) << c.name;
  }
}

TEST(ConfigReader, EndByteAtEveryPositionOfABlock) {
  // The 0x1A at each position of the first blocks of a read and of the
  // blocks on both sides of the edge between the first two reads, among
  // lines of 98 bytes and CR LF: the lines in front of it are read, the one
  // it cuts short included; nothing behind it.
  const std::string lines = FullLines(700, 98);
  const std::string full(98, 'y');
  for (std::size_t at = 0; at < 65536 + 300; ++at) {
    if (at == 300) at = 65536 - 300;
    std::vector<std::string> expected(at / 100, full);
    std::size_t part = at % 100;  // bytes of the line the 0x1A cuts into
    if (part > 0) expected.push_back(part > 98 ? full : std::string(part, 'y'));
    auto got = Lines(lines.substr(0, at) + "\x1a\r\nafter\r\n");
    ASSERT_EQ(got.size(), expected.size()) << "0x1A at " << at;
    ASSERT_TRUE(got == expected) << "0x1A at " << at;
  }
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

// The line numbers a reader gives, from before the first line to after the
// last (or to the failed line, the one after the last returned): entry i is
// line_number() after i lines.
std::vector<std::size_t> LineNumbersOf(ByteSource& file) {
  ConfigReader reader(file);
  std::vector<std::size_t> numbers = {reader.line_number()};
  try {
    while (!reader.AtEnd()) {
      reader.ReadLine();
      numbers.push_back(reader.line_number());
    }
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kTextTooLong);
    numbers.push_back(reader.line_number() + 1);
  }
  return numbers;
}

std::vector<std::size_t> OneToN(std::size_t n) {
  std::vector<std::size_t> numbers;
  for (std::size_t i = 0; i <= n; ++i) numbers.push_back(i);
  return numbers;
}

TEST(ConfigReader, LineNumbersCountEveryLineEnd) {
  const struct {
    const char* name;
    std::vector<std::string> pieces;
    std::size_t lines;
  } cases[] = {
      {"no line",
       {"\x1a"
        "A\r\n"},
       0},
      {"CR LF, CR, LF and a last line without end", {"A\r\nB\rC\nD"}, 4},
      {"empty lines of LF CR and CR CR LF", {"A\n\rB\r\r\nC\n\n"}, 6},
      {"byte-order mark",
       {"\xef\xbb\xbf"
        "A\nB"},
       2},
      {"CR LF split across two reads", {"A\r", "\nB\r", "\n"}, 2},
      {"CR at the end of a read, LF line end at the start of the next", {"A\r", "\n\n"}, 2},
      {"LF at the end of a read, LF at the start of the next", {"A\n", "\n", "B"}, 3},
      {"one byte a read", {"A", "\r", "\n", "\n", "B", "\n", "\r", "C"}, 5},
  };
  for (const auto& c : cases) {
    PiecesFile file(c.pieces);
    EXPECT_EQ(LineNumbersOf(file), OneToN(c.lines)) << c.name;
  }
}

TEST(ConfigReader, LineNumbersAcrossFullReads) {
  // Lines of every line end around the edges of several 64 KiB reads, a CR
  // LF split across the first two among them.
  std::string body(21843, 'x');
  std::string bytes = body + "\r\n" + body + "\n" + std::string(21846, 'y') + "\r\n";
  ASSERT_EQ(bytes[65535], '\r');
  std::size_t lines = 3;
  const char* line_ends[] = {"\r\n", "\n", "\r"};
  for (; bytes.size() < 4 * 65536; ++lines) {
    bytes += std::string(lines % 200, 'z') + line_ends[lines % 3];
  }
  BytesFile file(bytes);
  EXPECT_EQ(LineNumbersOf(file), OneToN(lines));
}

TEST(ConfigReader, LineNumberOfALineTooLong) {
  // The failing line's number: the lines before it and that one.
  std::string too_long(32751, 'x');
  for (const std::string& bytes : {"A\nB\r\n" + too_long + "\n", "A\nB\r\n" + too_long}) {
    BytesFile file(bytes);
    EXPECT_EQ(LineNumbersOf(file), (std::vector<std::size_t>{0, 1, 2, 3}));
  }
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
    EXPECT_EQ(testing::RaisedCode([&] { reader.ReadLine(); }), kReadPastEnd)
        << bytes.size() << " bytes";
  }
}

TEST(ConfigReader, ReadFailureCarriesItsCode) {
  class FailingFile : public ByteSource {
   public:
    std::size_t Read(char*, std::size_t) override { throw RunError(kDiskError); }
  } file;
  ConfigReader reader(file);
  EXPECT_EQ(testing::RaisedCode([&] { reader.AtEnd(); }), kDiskError);
}

TEST(ConfigReader, LineEndedByTheLastByteOfAReadNeedsNoFurtherRead) {
  // The LF that may belong to a CR at the end of a read is looked for by the
  // next read, after the line is handed on: a line is converted before the
  // reader waits for more data, and a read that then fails comes after it.
  for (std::string bytes : {"A\r"s, "A\n"s, "A\r\n"s, "B\r\nA\r"s}) {
    BytesFile file(bytes, /*fail_at_end=*/true);
    ConfigReader reader(file);
    std::string last;
    try {
      while (!reader.AtEnd()) last = reader.ReadLine();
      ADD_FAILURE() << "the failing read went unnoticed";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), kDiskError);
    }
    EXPECT_EQ(last, "A") << bytes.size() << " bytes";
  }
}

}  // namespace
}  // namespace zvsw
