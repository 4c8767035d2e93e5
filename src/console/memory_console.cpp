/*
 * Keeps the screen in a grid and the keyboard in a string, so a run can be driven and inspected
 * without a terminal. Positions off the screen, and text or new lines the grid refuses, throw
 * std::out_of_range. Updates change nothing on the grid and are only counted.
 */
#include "console/memory_console.h"

#include <stdexcept>

namespace zvsw {

void MemoryConsole::ClearScreen() {
  grid_.Clear();
}

void MemoryConsole::SetCursor(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    throw std::out_of_range("cursor outside the screen");
  }
  grid_.SetCursor(row, column);
}

void MemoryConsole::SetColour(int foreground, int background) {
  grid_.SetColour(TextAttribute{foreground, background});
}

void MemoryConsole::WriteText(std::string_view bytes) {
  for (char byte : bytes) {
    // The panels never write past the last column; doing so is a fault the tests must see.
    if (!grid_.Put(static_cast<unsigned char>(byte))) {
      throw std::out_of_range("text written past column 80");
    }
  }
}

void MemoryConsole::NewLine() {
  if (!grid_.NewLine()) throw std::out_of_range("new line below the last row");
}

void MemoryConsole::Update() {
  ++updates_;
}

KeyStatus MemoryConsole::TakeKey() {
  if (keys_.empty()) return KeyStatus::kNone;
  keys_.erase(0, 1);
  ++keys_taken_;
  return KeyStatus::kTaken;
}

// Returns at once instead of waiting; false means the scripted keys have run out.
bool MemoryConsole::AwaitInput() {
  return !keys_.empty();
}

// Dropped keys do not add to keys_taken_, which counts only those TakeKey removed.
void MemoryConsole::DiscardInput() {
  keys_.clear();
}

const ScreenCell& MemoryConsole::Cell(int row, int column) const {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    throw std::out_of_range("cell outside the screen");
  }
  return grid_.Cell(row, column);
}

std::string MemoryConsole::RowText(int row, int first, int last) const {
  std::string text;
  // Cell checks each column, so last = 81 throws; first greater than last gives an empty string.
  for (int column = first; column <= last; ++column)
    text.push_back(static_cast<char>(Cell(row, column).byte));
  return text;
}

}  // namespace zvsw
