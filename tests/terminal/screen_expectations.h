// Comparisons of a pseudo-terminal session's screen and modes against the
// tool's screens (support/golden_screens.h).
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

#include "support/golden_screens.h"
#include "terminal/pty_session.h"

namespace zvsw::testing {

using Screen = GoldenScreen;

template <typename AnyCell>
std::string Describe(const AnyCell& cell) {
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
      const GoldenCell& want = expected[row - 1][column - 1];
      const Cell seen = session.CellAt(row, column);
      if (seen.glyph == want.glyph && seen.foreground == want.foreground &&
          seen.background == want.background) {
        continue;
      }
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

// The glyphs of a screen's rows `first` to `last` in UTF-8, each row ended by
// '\n', as PtySession::ScreenText gives a terminal's.
inline std::string RowsText(const Screen& screen, int first, int last) {
  std::string text;
  for (int row = first; row <= last; ++row) {
    for (const GoldenCell& cell : screen.at(row - 1)) AppendUtf8(text, cell.glyph);
    text += '\n';
  }
  return text;
}

// Feeds the tool's output to the emulator until the terminal shows the
// screen with the cursor at `cursor`, or the time is up; then compares. What
// a terminal shows may come in several reads.
inline ::testing::AssertionResult ShowsScreenSoon(PtySession& session, const Screen& expected,
                                                  Position cursor,
                                                  milliseconds timeout = kScreenTimeout) {
  session.PumpUntil([&] { return ShowsScreen(session, expected) && session.Cursor() == cursor; },
                    timeout);
  ::testing::AssertionResult shown = ShowsScreen(session, expected);
  if (!shown) return shown;
  if (session.Cursor() != cursor) {
    return ::testing::AssertionFailure()
           << "cursor at row " << session.Cursor().first << ", column " << session.Cursor().second
           << ", not at row " << cursor.first << ", column " << cursor.second;
  }
  return ::testing::AssertionSuccess();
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

// After the tool, text is printed in the terminal's own colours again.
inline const std::pair<int, int> kTerminalDefaultColours = {kDefaultColour, kDefaultColour};

}  // namespace zvsw::testing
