/*
 * Checks message wrapping against a table of exact results, then over a sweep of widths where
 * properties of the rows are tested instead of fixed text. For the sweep, small helpers take the
 * wrapped text apart again into rows, words and characters. A last table checks the width derived
 * from a column count.
 */
#include "console/wrapped_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ground/utf8.h"

namespace zvsw {
namespace {

// `what` is printed when a case fails; the texts are std::string because some cases are put
// together from a run of 30 letters.
struct WrapCase {
  const char* what;
  std::string text;
  int width;
  int indent;
  std::string wrapped;
};

TEST(WrapAtBlanks, BreaksAtTheLastBlankThatFitsAndNeverInsideAWord) {
  const std::string x30(30, 'x');
  // Two cases mark the edge at width 9: "abcd efgh" is exactly 9 characters and stays, while "abcd
  // efghi" would be 10, so the break falls back to the blank after "abcd".
  const WrapCase cases[] = {
      {"a line within the width stays", "zvsw: ZVDAT.MH ist leer.\n", 79, 6,
       "zvsw: ZVDAT.MH ist leer.\n"},
      {"a failure message on an 80-column terminal",
       "zvsw: ZORVIK.CFG:1: ClkCol braucht Vorder- und Hintergrundfarbe, durch ein Komma "
       "getrennt; hier steht „14“\n",
       79, 6,
       "zvsw: ZORVIK.CFG:1: ClkCol braucht Vorder- und Hintergrundfarbe, durch ein\n"
       "      Komma getrennt; hier steht „14“\n"},
      {"a row may fill the width exactly", "abcd efgh ij", 9, 2, "abcd efgh\n  ij"},
      {"one character more breaks", "abcd efghi j", 9, 2, "abcd\n  efghi j"},
      {"characters count, not bytes", "äöü „ß“ ü", 7, 0, "äöü „ß“\nü"},
      {"a word longer than the width stands alone", "ab " + x30 + " cd ef", 20, 6,
       "ab\n      " + x30 + "\n      cd ef"},
      {"also as the first word", x30 + " cd", 10, 2, x30 + "\n  cd"},
      {"the blanks at a break go, those within a row stay", "a  b   c", 4, 0, "a  b\nc"},
      {"each line on its own, empty lines kept", "eins zwei\n\ndrei vier\n", 4, 1,
       "eins\n zwei\n\ndrei\n vier\n"},
      {"a last line without its line end", "ab cd", 2, 0, "ab\ncd"},
      {"blanks at the end make no row of their own", "abc   ", 4, 2, "abc "},
      {"leading blanks stay with the first word", "  ab cd", 5, 0, "  ab\ncd"},
      {"an indent wider than the width", "aa bb cc", 1, 6, "aa\n      bb\n      cc"},
      {"bytes that are no UTF-8 count one each", "\xc3 \xa4\xa4", 3, 0, "\xc3\n\xa4\xa4"},
      {"a no-break space joins", "ab\u00a0cd ef", 5, 0, "ab\u00a0cd\nef"},
      {"nothing", "", 10, 2, ""},
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(WrapAtBlanks(c.text, c.width, c.indent), c.wrapped) << c.what;
  }
}

// The rows of a text, split at '\n'.
std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    // Without a further '\n', `end` is npos and substr takes the rest. The return must come before
    // `end + 1`, which would wrap to 0 and start over. A text that ends in '\n' gives an empty
    // last row.
    rows.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return rows;
    start = end + 1;
  }
}

// Runs of blanks and line ends count as one separator, so a text and its wrapped form give the
// same words wherever the rows break.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = text.find_first_not_of(" \n");
  while (start != std::string::npos) {
    const std::size_t end = text.find_first_of(" \n", start);
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(" \n", end);
  }
  return words;
}

std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    char32_t character;
    // Removing at least one byte keeps the loop moving even if the decoder returns 0.
    rest.remove_prefix(std::max<std::size_t>(DecodeUtf8Character(rest, character), 1));
    ++count;
  }
  return count;
}

// For every width: the words come out as they went in, each row fits the
// width or holds one word alone, each row after a line's first begins with
// the indent, and no row could have taken the next row's first word.
TEST(WrapAtBlanks, KeepsEveryWordAndFillsEachRowAsFarAsItCan) {
  // The quotes and the umlaut take several bytes each, so counting bytes would break rows too
  // early. The text has no '\n' of its own: each row after the first is a continuation and must be
  // indented.
  const std::string line =
      "zvsw: ZORVIK.CFG:2: Hinweis: „Bdoy“ ist kein Schlüsselwort; gemeint ist wohl „Body“. "
      "Die Zeile bleibt ohne Wirkung.";
  for (int width = 1; width <= 130; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    const std::string wrapped = WrapAtBlanks(line, width, kMessageIndent);
    EXPECT_EQ(Words(wrapped), Words(line));
    const std::vector<std::string> rows = Rows(wrapped);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string& row = rows[i];
      // The indent is cut off first, or its blanks would make a single long word look like
      // several.
      const std::string text = i == 0 ? row : row.substr(kMessageIndent);
      if (i > 0) {
        EXPECT_EQ(row.substr(0, kMessageIndent), std::string(kMessageIndent, ' ')) << row;
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.front(), ' ') << row;
      }
      EXPECT_TRUE(Characters(row) <= static_cast<std::size_t>(width) ||
                  text.find(' ') == std::string::npos)
          << row;
      if (i + 1 < rows.size()) {
        const std::string next_word = Words(rows[i + 1]).front();
        // The 1 is the blank that gave way to the line end: had row, blank and next word fitted
        // together, the break came too early.
        EXPECT_GT(Characters(row) + 1 + Characters(next_word), static_cast<std::size_t>(width))
            << row << " | " << next_word;
      }
    }
    // The line has 115 characters, so widths from 115 up must leave it untouched.
    if (width >= static_cast<int>(Characters(line))) {
      EXPECT_EQ(wrapped, line);
    }
  }
}

TEST(MessageWidth, OneColumnLessThanTheTerminalAndAtMost79) {
  // Zero and negative columns count as unknown and give the full 79. 81 less one is 80, cut to 79;
  // 1 less one is 0, raised to 1.
  const std::pair<int, int> cases[] = {{0, 79},   {-3, 79}, {80, 79}, {81, 79},
                                       {200, 79}, {60, 59}, {2, 1},   {1, 1}};
  for (const auto& [columns, width] : cases) {
    EXPECT_EQ(MessageWidth(columns), width) << columns << " columns";
  }
}

}  // namespace
}  // namespace zvsw
