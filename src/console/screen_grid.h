// The 80x25 cells of the text screen with a cursor and a current colour, held
// in memory: the screen of the in-memory console, and the terminal console's
// record of what it has drawn.
#pragma once

#include <array>

#include "console/text_console.h"

namespace zvsw {

struct ScreenCell {
  unsigned char byte = ' ';
  TextAttribute attribute;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

class ScreenGrid {
 public:
  // Every cell becomes a blank in the current colour; the cursor goes to row 1, column 1.
  void Clear();
  // Row 1-25, column 1-80; the caller keeps to that range.
  void SetCursor(int row, int column);
  void SetColour(TextAttribute colour) { colour_ = colour; }
  // Puts the byte into the cell under the cursor with the current colour and
  // moves one column right. False, with nothing stored, when the cursor
  // stands past the last column.
  bool Put(unsigned char byte);
  // Column 1 of the next row. False, with the cursor unmoved, on the last row.
  bool NewLine();
  // The row below the last one that holds a cell other than `blank`: 1 when
  // every cell is blank, kScreenRows + 1 when the last row holds one.
  int RowBelowDrawing(const ScreenCell& blank) const;

  // Row 1-25, column 1-80.
  const ScreenCell& Cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  int row() const { return row_; }
  // 81 after a byte was put into the last column.
  int column() const { return column_; }
  TextAttribute colour() const { return colour_; }

 private:
  std::array<std::array<ScreenCell, kScreenColumns>, kScreenRows> cells_{};
  TextAttribute colour_;
  int row_ = 1;
  int column_ = 1;
};

}  // namespace zvsw
