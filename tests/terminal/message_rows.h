// The message of a failed run as a terminal shows it below the tool's
// screen, for comparisons with a session's screen.
#pragma once

#include <string>
#include <vector>

#include "terminal/screen_expectations.h"

namespace zvsw::testing {

// The message of a failed run as the terminal shows it: its lines from `row`
// on, in the terminal's own colours, each wrapped at the 80th column.
inline std::vector<Paint> MessageRows(int row, const std::vector<std::u32string>& lines) {
  std::vector<Paint> paints;
  for (const std::u32string& line : lines) {
    std::size_t done = 0;
    do {
      paints.push_back({row++, 1, kDefaultColour, kDefaultColour, line.substr(done, kColumns)});
      done += kColumns;
    } while (done < line.size());
  }
  return paints;
}

// The row below such a message, where its last line end leaves the cursor.
inline int RowAfterMessage(int row, const std::vector<std::u32string>& lines) {
  return MessageRows(row, lines).back().row + 1;
}

// An ASCII text, such as a path, as the characters the terminal shows.
inline std::u32string Characters(const std::string& ascii) {
  return std::u32string(ascii.begin(), ascii.end());
}

}  // namespace zvsw::testing
