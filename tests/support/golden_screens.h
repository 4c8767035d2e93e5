// Test support: the tool's screens as the user sees them, cell by cell, kept
// once for every test that looks at them: the panels on the in-memory
// console, the tool in a pseudo-terminal, and the Windows build under wine.
// A cell is a Unicode glyph (the code page 437 byte as the terminal shows
// it) with a palette foreground and background.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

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

struct GoldenCell {
  char32_t glyph = U' ';
  int foreground = 7;
  int background = 0;
  friend bool operator==(const GoldenCell&, const GoldenCell&) = default;
};

using GoldenScreen = std::array<std::array<GoldenCell, kColumns>, kRows>;

// A screen cleared in light grey on black with the paints on it in order.
inline GoldenScreen Draw(const std::vector<std::vector<Paint>>& layers) {
  GoldenScreen screen;
  for (const auto& layer : layers) {
    for (const Paint& paint : layer) {
      for (std::size_t i = 0; i < paint.text.size(); ++i) {
        screen.at(paint.row - 1).at(paint.column - 1 + i) =
            GoldenCell{paint.text[i], paint.foreground, paint.background};
      }
    }
  }
  return screen;
}

inline std::u32string FrameLine(char32_t left, char32_t fill, char32_t right) {
  return left + std::u32string(76, fill) + right;
}

// Rows 1-3, yellow on blue.
inline const std::vector<Paint> kTitleFrame = {
    {1, 2, 14, 1, FrameLine(U'╔', U'═', U'╗')},
    {2, 2, 14, 1, U"║ Zorvik - Setwright V.2.0" + std::u32string(51, U' ') + U"║"},
    {3, 2, 14, 1, FrameLine(U'╚', U'═', U'╝')},
};

// Rows 7-19: the frame in white on blue, the texts over it.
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

// Rows 5-7, light red on black, below the title frame.
inline const std::vector<Paint> kFileNotFoundPanel = {
    {5, 5, 12, 0, U"Kann die Datei ZORVIK.CFG nicht finden"},
    {6, 5, 12, 0, U"ZORVIK.CFG muss sich im selben Verzeichnis befinden, wie ZVSW.EXE."},
    {7, 5, 12, 0, U"[TASTE]"},
};

// Where each panel leaves the cursor, as {row, column}.
using Position = std::pair<int, int>;
inline constexpr Position kCursorAfterTitleFrame{4, 1};
inline constexpr Position kCursorAfterCompletionPanel{19, 1};
inline constexpr Position kCursorAfterFileNotFoundPanel{8, 1};
// Where a completed run leaves the cursor on a terminal once it has ended:
// at the start of the row below the panel, where the shell's prompt begins.
inline constexpr Position kCursorAfterCompletedRun{20, 1};

}  // namespace zvsw::testing
