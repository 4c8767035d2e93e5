#include "console/memory_console.h"

#include <stdexcept>

namespace zvsw {

MemoryConsole::MemoryConsole() {
  for (auto& row : cells_) row.fill(ScreenCell{});
}

void MemoryConsole::ClearScreen() {
  for (auto& row : cells_) row.fill(ScreenCell{' ', colour_});
  row_ = 1;
  column_ = 1;
}

void MemoryConsole::SetCursor(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    throw std::out_of_range("cursor outside the screen");
  }
  row_ = row;
  column_ = column;
}

void MemoryConsole::SetColour(int foreground, int background) {
  colour_ = TextAttribute{foreground, background};
}

void MemoryConsole::WriteText(std::string_view bytes) {
  for (char byte : bytes) {
    // The panels never write past the last column; doing so is a fault the tests must see.
    if (column_ > kScreenColumns) throw std::out_of_range("text written past column 80");
    cells_[row_ - 1][column_ - 1] = ScreenCell{static_cast<unsigned char>(byte), colour_};
    ++column_;
  }
}

void MemoryConsole::NewLine() {
  if (row_ >= kScreenRows) throw std::out_of_range("new line below the last row");
  ++row_;
  column_ = 1;
}

KeyStatus MemoryConsole::TakeKey() {
  if (keys_.empty()) return KeyStatus::kNone;
  keys_.erase(0, 1);
  ++keys_taken_;
  return KeyStatus::kTaken;
}

bool MemoryConsole::AwaitInput() {
  return !keys_.empty();
}

void MemoryConsole::DiscardInput() {
  keys_.clear();
}

const ScreenCell& MemoryConsole::Cell(int row, int column) const {
  return cells_.at(row - 1).at(column - 1);
}

std::string MemoryConsole::RowText(int row, int first, int last) const {
  std::string text;
  for (int column = first; column <= last; ++column)
    text.push_back(static_cast<char>(Cell(row, column).byte));
  return text;
}

}  // namespace zvsw
