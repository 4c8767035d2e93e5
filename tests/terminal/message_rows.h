// The messages of a run as a terminal shows them below the tool's screen,
// for comparisons with a session's screen.
#pragma once

#include <string>
#include <vector>

#include "terminal/screen_expectations.h"

namespace zvsw::testing {

// The rows the tool writes for its messages, from `row` on, in the
// terminal's own colours. The tool wraps its lines at blanks to 79 columns
// on an 80-column terminal; a row longer than the terminal (one word that
// long) is wrapped by the terminal at its 80th column.
inline std::vector<Paint> MessageRows(int row, const std::vector<std::u32string>& rows) {
  std::vector<Paint> paints;
  for (const std::u32string& text : rows) {
    std::size_t done = 0;
    do {
      paints.push_back({row++, 1, kDefaultColour, kDefaultColour, text.substr(done, kColumns)});
      done += kColumns;
    } while (done < text.size());
  }
  return paints;
}

// The row below such a message, where its last line end leaves the cursor.
inline int RowAfterMessage(int row, const std::vector<std::u32string>& rows) {
  return MessageRows(row, rows).back().row + 1;
}

// An ASCII text, such as a path, as the characters the terminal shows.
inline std::u32string Characters(const std::string& ascii) {
  return std::u32string(ascii.begin(), ascii.end());
}

// The rows of a message line that ends in one long word (a path) on an
// 80-column terminal: one row where the line fits in 79 columns, otherwise
// the word alone on the next row, after the indent of six blanks.
inline std::vector<std::u32string> EndingInAWord(const std::u32string& text,
                                                 const std::u32string& word) {
  if (text.size() + 1 + word.size() <= 79) return {text + U" " + word};
  return {text, U"      " + word};
}

}  // namespace zvsw::testing
