/*
 * Keeps a cursor counted from 1 over arrays counted from 0, and refuses a byte or line beyond the
 * edge instead of wrapping or scrolling.
 */
#include "console/screen_grid.h"

namespace zvsw {

void ScreenGrid::Clear() {
  for (auto& row : cells_) row.fill(ScreenCell{' ', colour_});
  row_ = 1;
  column_ = 1;
}

void ScreenGrid::SetCursor(int row, int column) {
  row_ = row;
  column_ = column;
}

bool ScreenGrid::Put(unsigned char byte) {
  if (column_ > kScreenColumns) return false;
  cells_[row_ - 1][column_ - 1] = ScreenCell{byte, colour_};
  ++column_;
  return true;
}

bool ScreenGrid::NewLine() {
  if (row_ >= kScreenRows) return false;
  ++row_;
  column_ = 1;
  return true;
}

int ScreenGrid::RowBelowDrawing(const ScreenCell& blank) const {
  // Scanning from the bottom lets the first differing cell decide: one in row 3 gives 4.
  for (int row = kScreenRows; row > 0; --row) {
    for (const ScreenCell& cell : cells_[row - 1]) {
      if (cell != blank) return row + 1;
    }
  }
  return 1;
}

}  // namespace zvsw
