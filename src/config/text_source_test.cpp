#include "config/text_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/bytes_file.h"

namespace zvsw {
namespace {

using namespace std::string_literals;
using testing::BytesFile;
using testing::PiecesFile;

// The UTF-16 form of UTF-8 text, with its byte-order mark.
std::string Utf16(std::u16string_view text, bool little_endian) {
  std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// The same without the mark.
std::string Utf16WithoutMark(std::u16string_view text, bool little_endian) {
  return Utf16(text, little_endian).substr(2);
}

// Everything the source hands on, in reads of `size` bytes.
std::string ReadAll(ByteSource& file, std::size_t size = 65536) {
  TextSource source(file);
  std::string text;
  std::vector<char> buffer(size);
  while (std::size_t got = source.Read(buffer.data(), size)) text.append(buffer.data(), got);
  return text;
}

std::string ReadAll(const std::string& bytes, std::size_t size = 65536) {
  BytesFile file(bytes);
  return ReadAll(file, size);
}

TEST(TextSource, EightBitFilesPassByteForByte) {
  for (std::string bytes : {""s, "ClkCol 14,1\r\n"s,
                            "\xEF\xBB\xBF"
                            "A"s,
                            "\xFF"s, "\xFE"s, "\xFF\xFF"s, "\xFE\xFE"s,
                            "\xFF"
                            "A\xFE"s,
                            "\xC3\xA4\r\n"s}) {
    for (std::size_t size : {1u, 2u, 65536u}) EXPECT_EQ(ReadAll(bytes, size), bytes);
    // The first byte of a mark alone in its read, the rest in the next.
    if (bytes.size() > 1) {
      PiecesFile file({bytes.substr(0, 1), bytes.substr(1)});
      EXPECT_EQ(ReadAll(file), bytes);
      EXPECT_EQ(file.reads_after_end(), 1);
    }
  }
  // A file that ended while its first byte looked like a mark is not asked
  // again.
  PiecesFile file({"\xFF"});
  EXPECT_EQ(ReadAll(file), "\xFF");
  EXPECT_EQ(file.reads_after_end(), 1);
}

TEST(TextSource, Utf16BecomesUtf8WithItsMark) {
  const std::u16string text = u"ClkCol 14,1\r\nPseudo Zorvik,Flu\u00DF \u2550 \U0001F600\n\u0000x"s;
  const std::string utf8 =
      "\xEF\xBB\xBF"
      "ClkCol 14,1\r\nPseudo Zorvik,Flu\xC3\x9F \xE2\x95\x90 \xF0\x9F\x98\x80\n\0x"s;
  for (bool little_endian : {true, false}) {
    const std::string bytes = Utf16(text, little_endian);
    EXPECT_EQ(ReadAll(bytes), utf8) << little_endian;
    // Reads of every small size cut the characters' UTF-8 forms apart.
    for (std::size_t size = 1; size < 6; ++size) EXPECT_EQ(ReadAll(bytes, size), utf8) << size;
    // The file in pieces of one byte each.
    std::vector<std::string> pieces;
    for (char byte : bytes) pieces.emplace_back(1, byte);
    PiecesFile file(pieces);
    EXPECT_EQ(ReadAll(file), utf8);
    EXPECT_EQ(file.reads_after_end(), 1);
  }
}

TEST(TextSource, LongUtf16InFullReads) {
  // More than one read's worth, the first read larger than the source takes
  // from the file at a time afterwards; characters of every UTF-8 length.
  std::u16string text;
  std::string utf8 = "\xEF\xBB\xBF";
  for (int i = 0; i < 20000; ++i) {
    text += u"A\u00E4\u2550\U0001F600\r\n";
    utf8 += "A\xC3\xA4\xE2\x95\x90\xF0\x9F\x98\x80\r\n";
  }
  for (bool little_endian : {true, false}) {
    EXPECT_TRUE(ReadAll(Utf16(text, little_endian)) == utf8) << little_endian;
  }
}

TEST(TextSource, EdgesOfUtf16) {
  EXPECT_EQ(ReadAll("\xFF\xFE"), "\xEF\xBB\xBF");  // a mark only
  EXPECT_EQ(ReadAll("\xFE\xFF"), "\xEF\xBB\xBF");
  // A second mark is a character of the line, as in UTF-8.
  EXPECT_EQ(ReadAll(Utf16(u"\uFEFFA", true)),
            "\xEF\xBB\xBF\xEF\xBB\xBF"
            "A");
  // U+001A ends the data: what follows is neither read nor judged.
  EXPECT_EQ(ReadAll(Utf16(u"A\u001A", true) + "\x00\xD8"
                                              "B"s),
            "\xEF\xBB\xBF"
            "A\x1A");
  PiecesFile file({Utf16(u"A\u001A", false), "more"});
  EXPECT_EQ(ReadAll(file),
            "\xEF\xBB\xBF"
            "A\x1A");
  EXPECT_EQ(file.reads_after_end(), 0);
}

// What the source hands on before it fails, and the failure.
struct Failure {
  std::string before;
  TextError::Kind kind;
  std::size_t column;
  char32_t character;
};

Failure FailureOf(const std::string& bytes) {
  BytesFile file(bytes);
  TextSource source(file);
  Failure failure{};
  char buffer[65536];
  try {
    while (std::size_t got = source.Read(buffer, sizeof buffer)) failure.before.append(buffer, got);
    ADD_FAILURE() << "no failure";
  } catch (const TextError& error) {
    EXPECT_EQ(error.code(), kBadCharacter);
    failure.kind = error.kind();
    failure.column = error.column();
    failure.character = error.character();
  }
  return failure;
}

TEST(TextSource, Utf16WithoutAMarkIsToldByItsFirstLine) {
  const struct {
    const char* name;
    std::u16string text;
  } cases[] = {
      {"keyword lines", u"ClkCol 14,1\r\nPseudo Zorvik,Flu\u00DF \u2550\r\n"},
      {"LF", u"; Farben\nClkCol 14,1\n"},
      {"blank lines and blanks in front", u"\r\n \t\r\n  Body 3,19\r\n"},
      {"umlauts in the first line", u"; F\u00FCr die Box\r\nClkCol 14,1\r\n\u20AC"},
      {"a letter and a mark in the first line", u"; Fu\u0308r die Box\r\n"},
      {"box drawing and quotes in the first line",
       u"; \u2554\u2550\u2557 \u201EZorvik\u201C \u2013 5 \u20AC\r\n"},
      {"no line end", u"ClkCol 14,1"},
      {"a single character", u"x"},
      {"ended by U+001A", u"ClkCol 14,1\u001A"},
      {"a first line longer than is looked at", std::u16string(300, u'x') + u"\u2550\r\n"},
  };
  for (const auto& c : cases) {
    for (bool little_endian : {true, false}) {
      const std::string bytes = Utf16WithoutMark(c.text, little_endian);
      // Nothing stands in for the mark.
      const std::string utf8 = ReadAll(Utf16(c.text, little_endian)).substr(3);
      EXPECT_EQ(ReadAll(bytes), utf8) << c.name << little_endian;
      EXPECT_EQ(ReadAll(bytes, 3), utf8) << c.name << little_endian;
      // Short reads: the source reads on until it can tell.
      std::vector<std::string> pieces;
      for (char byte : bytes) pieces.emplace_back(1, byte);
      PiecesFile file(pieces);
      EXPECT_EQ(ReadAll(file), utf8) << c.name << little_endian;
      // The file is asked once after its end, not at all after U+001A.
      EXPECT_EQ(file.reads_after_end(), c.text.ends_with(u'\u001A') ? 0 : 1) << c.name;
    }
  }
}

TEST(TextSource, CodePage437WithNulBytesStaysBytes) {
  // NUL is an ordinary byte of a code page 437 line: only a whole first line
  // of text with every other byte 0 makes a file UTF-16.
  for (std::string bytes : {
           "ClkCol\0 14,1\r\n"s,
           "A\0B\0\r\n"s,         // the LF of CR LF where a 0 belongs
           "A\0B\0C"s,            // ends inside a code unit
           "\0\0\0A"s,            // two NULs
           "\0\0\xFE"s,           // the start of a UTF-32 mark, cut short
           " \0\t\0\r\0\n\0"s,    // nothing but blanks
           "\r\0\n\0"s,           // nothing but a line end
           "A\0\x01\0\r\0"s,      // a control character
           "A\0\x85\0\r\0"s,      // a C1 control
           "A\0\0\x4E\r\0"s,      // CJK
           "A\0\x3D\xD8\0\xDE"s,  // a surrogate pair
           "\x1A\0A\0"s,          // U+001A before any text
           "x\0"s + std::string(300, 'y'),
           "\0x\0y\0\x1B"s,
       }) {
    for (std::size_t size : {1u, 65536u}) EXPECT_EQ(ReadAll(bytes, size), bytes);
  }
}

TEST(TextSource, Utf32IsRefusedBeforeAnythingIsHandedOn) {
  for (const std::string& bytes :
       {"\xFF\xFE\0\0C\0\0\0"s, "\0\0\xFE\xFF\0\0\0C"s, "\xFF\xFE\0\0"s}) {
    for (std::size_t size : {1u, 65536u}) {
      BytesFile file(bytes);
      TextSource source(file);
      std::vector<char> buffer(size);
      try {
        source.Read(buffer.data(), size);
        ADD_FAILURE() << "no failure";
      } catch (const TextError& error) {
        EXPECT_EQ(error.code(), kBadCharacter);
        EXPECT_EQ(error.kind(), TextError::Kind::kUtf32);
        EXPECT_EQ(error.column(), 1u);
      }
    }
    // The mark in pieces of a byte each.
    std::vector<std::string> pieces;
    for (char byte : bytes) pieces.emplace_back(1, byte);
    PiecesFile file(pieces);
    TextSource source(file);
    char buffer[64];
    EXPECT_THROW(source.Read(buffer, sizeof buffer), TextError);
  }
  // Cut short, a UTF-32 mark is what it starts like: UTF-16's mark with a
  // byte left over.
  EXPECT_EQ(FailureOf("\xFF\xFE\0"s).kind, TextError::Kind::kOddByte);
}

TEST(TextSource, BrokenUtf16FailsAfterTheTextInFrontOfIt) {
  using enum TextError::Kind;
  const struct {
    const char* name;
    std::string bytes;
    std::string before;
    TextError::Kind kind;
    std::size_t column;
    char32_t character;
  } cases[] = {
      {"an odd byte at the end", Utf16(u"AB\r\nCD", true) + "E", "AB\r\nCD", kOddByte, 3, U'E'},
      {"an odd byte after the mark", "\xFE\xFF\x41", "", kOddByte, 1, 0x41},
      {"a low surrogate alone",
       Utf16(u"A\nBC\xDC00"
             "D",
             true),
       "A\nBC", kUnpairedSurrogate, 3, 0xDC00},
      {"a high surrogate before a letter",
       Utf16(u"AB\xD83D"
             "C",
             false),
       "AB", kUnpairedSurrogate, 3, 0xD83D},
      {"two high surrogates", Utf16(u"\xD83D\xD83D\xDE00", true), "", kUnpairedSurrogate, 1,
       0xD83D},
      {"a high surrogate at the end", Utf16(u"\U0001F600x\xD83D", true), "\xF0\x9F\x98\x80x",
       kUnpairedSurrogate, 3, 0xD83D},
      {"a high surrogate and an odd byte", Utf16(u"\xD83D", true) + "\x01", "", kUnpairedSurrogate,
       1, 0xD83D},
  };
  for (const auto& c : cases) {
    const Failure failure = FailureOf(c.bytes);
    EXPECT_EQ(failure.before, "\xEF\xBB\xBF" + c.before) << c.name;
    EXPECT_EQ(failure.kind, c.kind) << c.name;
    EXPECT_EQ(failure.column, c.column) << c.name;
    EXPECT_EQ(failure.character, c.character) << c.name;
  }
}

}  // namespace
}  // namespace zvsw
