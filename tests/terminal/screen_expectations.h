// What the tool's screens look like, cell by cell, and comparisons of a
// pseudo-terminal session's screen and modes against them.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "terminal/pty_session.h"

namespace zvsw::testing {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// Text put on the screen at a place in one colour.
struct Paint {
  int row;
  int column;
  int foreground;
  int background;
  std::u32string text;
};

using Screen = std::array<std::array<Cell, kColumns>, kRows>;

// A screen cleared in light grey on black with the paints on it in order.
inline Screen Draw(const std::vector<std::vector<Paint>>& layers) {
  Screen screen;
  for (auto& row : screen) row.fill(Cell{U' ', 7, 0});
  for (const auto& layer : layers) {
    for (const Paint& paint : layer) {
      for (std::size_t i = 0; i < paint.text.size(); ++i) {
        screen[paint.row - 1][paint.column - 1 + i] =
            Cell{paint.text[i], paint.foreground, paint.background};
      }
    }
  }
  return screen;
}

inline std::u32string FrameLine(char32_t left, char32_t fill, char32_t right) {
  return left + std::u32string(76, fill) + right;
}

inline const std::vector<Paint> kTitleFrame = {
    {1, 2, 14, 1, FrameLine(U'╔', U'═', U'╗')},
    {2, 2, 14, 1, U"║ Zorvik - Setwright V.2.0" + std::u32string(51, U' ') + U"║"},
    {3, 2, 14, 1, FrameLine(U'╚', U'═', U'╝')},
};

inline std::vector<Paint> CompletionPanel() {
  std::vector<Paint> panel = {{7, 2, 15, 1, FrameLine(U'┌', U'─', U'┐')}};
  for (int row = 8; row <= 18; ++row) panel.push_back({row, 2, 15, 1, FrameLine(U'│', U' ', U'│')});
  panel.push_back({19, 2, 15, 1, FrameLine(U'└', U'─', U'┘')});
  const std::vector<Paint> texts = {
      {8, 8, 14, 1, U"Achtung!"},
      {10, 8, 11, 1, U"Es wurde eben die Headerdatei"},
      {10, 37, 10, 1, U" ZVDAT.MH"},
      {10, 46, 11, 1, U" erstellt."},
      {11, 8, 11, 1, U"Starte jetzt den MEX-Compiler folgendermaßen:"},
      {13, 8, 11, 1, U"Für OS/2:   "},
      {13, 20, 14, 1, U"D:\\PFAD\\MEXP.EXE ZORVIK.MEX"},
      {14, 8, 11, 1, U"Für DOS:    "},
      {14, 20, 14, 1, U"D:\\PFAD\\MEX.EXE  ZORVIK.MEX"},
      {16, 8, 11, 1, U"Good luck!"},
      {18, 70, 12, 1, U"[TASTE]"},
  };
  panel.insert(panel.end(), texts.begin(), texts.end());
  return panel;
}

inline const std::vector<Paint> kFileNotFoundPanel = {
    {5, 5, 12, 0, U"Kann die Datei ZORVIK.CFG nicht finden"},
    {6, 5, 12, 0, U"ZORVIK.CFG muss sich im selben Verzeichnis befinden, wie ZVSW.EXE."},
    {7, 5, 12, 0, U"[TASTE]"},
};

inline std::string Describe(const Cell& cell) {
  std::ostringstream text;
  text << "U+" << std::hex << std::uppercase << static_cast<unsigned>(cell.glyph) << std::dec << " "
       << cell.foreground << " on " << cell.background;
  return text.str();
}

// Compares every cell the terminal shows (on a terminal smaller than 80x25,
// the part of the screen that fits) and lists the first differences.
inline ::testing::AssertionResult ShowsScreen(const PtySession& session, const Screen& expected) {
  std::ostringstream differences;
  int count = 0;
  for (int row = 1; row <= std::min(kRows, session.rows()); ++row) {
    for (int column = 1; column <= std::min(kColumns, session.columns()); ++column) {
      const Cell& want = expected[row - 1][column - 1];
      const Cell seen = session.CellAt(row, column);
      if (seen == want) continue;
      if (++count <= 20) {
        differences << "\n  row " << row << " column " << column << ": expected " << Describe(want)
                    << ", seen " << Describe(seen);
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << count << " cells differ:" << differences.str() << "\nscreen:\n"
         << session.ScreenText();
}

inline ::testing::AssertionResult SameModes(const termios& expected, const termios& seen) {
  if (expected.c_iflag == seen.c_iflag && expected.c_oflag == seen.c_oflag &&
      expected.c_cflag == seen.c_cflag && expected.c_lflag == seen.c_lflag &&
      std::equal(std::begin(expected.c_cc), std::end(expected.c_cc), std::begin(seen.c_cc))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << std::hex << "lflag expected " << expected.c_lflag << " seen " << seen.c_lflag
         << ", iflag expected " << expected.c_iflag << " seen " << seen.c_iflag;
}

// The terminal is back in the modes it had before the tool, which include
// echo and line editing.
inline ::testing::AssertionResult ModesRestored(const PtySession& session) {
  const termios modes = session.TerminalModes();
  if ((modes.c_lflag & (ECHO | ICANON)) != (ECHO | ICANON)) {
    return ::testing::AssertionFailure() << "echo or line editing is still off";
  }
  return SameModes(session.StartModes(), modes);
}

using Position = std::pair<int, int>;

// After the tool, text is printed in the terminal's own colours again.
inline const std::pair<int, int> kTerminalDefaultColours = {kDefaultColour, kDefaultColour};

}  // namespace zvsw::testing
