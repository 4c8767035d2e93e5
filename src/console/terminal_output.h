// The screen as the bytes a terminal understands: ANSI colour and cursor
// sequences, and the code page 437 glyphs as UTF-8. The one encoder of the
// screen's bytes: the POSIX terminal console draws through it, and a Windows
// console whose output is a file or a pipe writes the same bytes, so a saved
// screen reads the same from every build.
//
// It follows the cursor as the terminal moves it and leaves out every cell
// beyond the terminal's edges (80x25 unless told otherwise): nothing wraps or
// scrolls. The bytes collect here until the console writes them out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen_grid.h"
#include "console/text_console.h"

namespace zvsw {

class TerminalOutput {
 public:
  // The terminal's rows and columns; cells beyond them are not drawn.
  void SetTerminalSize(int rows, int columns);

  void ClearScreen();
  void SetCursor(int row, int column);
  void SetColour(int foreground, int background);
  void WriteText(std::string_view bytes);
  void NewLine();
  // Back to the terminal's own colours; cells and cursor stay as they are.
  void ResetColours();
  // Puts the terminal's cursor at column 1 of `row`, a row below everything
  // drawn, for text that follows the screen (a message once the run has
  // ended). Where the terminal has no such row, a line feed on its last row
  // scrolls one in.
  void MoveBelow(int row);

  // Draws the whole screen of `grid` anew, as far as the terminal shows it:
  // an erase in `cleared` (the colour the screen was cleared in), every other
  // cell, and the cursor. Whatever is still pending is dropped: the grid
  // holds it as well.
  void DrawScreen(const ScreenGrid& grid, TextAttribute cleared);

  // The bytes not yet written out.
  const std::string& pending() const { return pending_; }
  void ClearPending() { pending_.clear(); }
  // True when so much is pending that it should be written out now.
  bool Full() const;

 private:
  void SelectColour(TextAttribute colour);
  // Sends the cursor to row_, column_ when the terminal shows that cell.
  void MoveCursor();
  bool Visible(int row, int column) const;

  std::string pending_;
  int terminal_rows_ = kScreenRows;
  int terminal_columns_ = kScreenColumns;
  TextAttribute colour_;
  std::optional<TextAttribute> selected_colour_;  // last colour sent to the terminal
  int row_ = 1;
  int column_ = 1;  // 81 after a text that ends in the last column
  // The terminal's cursor stands at row_, column_.
  bool cursor_in_step_ = true;
};

}  // namespace zvsw
