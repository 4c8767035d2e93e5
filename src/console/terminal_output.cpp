#include "console/terminal_output.h"

#include <algorithm>

#include "console/terminal_sequences.h"
#include "ground/cp437.h"

namespace zvsw {
namespace {

// Output larger than this is written out at once rather than held back.
constexpr std::size_t kOutputBufferLimit = 16384;

}  // namespace

void TerminalOutput::SetTerminalSize(int rows, int columns) {
  terminal_rows_ = rows;
  terminal_columns_ = columns;
}

void TerminalOutput::ClearScreen() {
  // Erased cells take the colour in force, so it is sent even when unchanged.
  selected_colour_.reset();
  SelectColour(colour_);
  pending_ += kEraseScreenSequence;
  row_ = 1;
  column_ = 1;
  pending_ += CursorSequence(1, 1);
  cursor_in_step_ = true;
}

void TerminalOutput::SetCursor(int row, int column) {
  row_ = std::clamp(row, 1, kScreenRows);
  column_ = std::clamp(column, 1, kScreenColumns);
  MoveCursor();
}

void TerminalOutput::SetColour(int foreground, int background) {
  colour_ = {foreground, background};
}

void TerminalOutput::WriteText(std::string_view bytes) {
  // Past the last column nothing is shown: the text never wraps.
  const std::size_t room = static_cast<std::size_t>(std::max(0, kScreenColumns + 1 - column_));
  bytes = bytes.substr(0, std::min(bytes.size(), room));
  if (bytes.empty()) return;
  const int first = column_;
  column_ += static_cast<int>(bytes.size());
  // The text stands on one row; the terminal shows its first columns, up to its right edge.
  const std::size_t shown =
      row_ <= terminal_rows_
          ? static_cast<std::size_t>(std::clamp(terminal_columns_ - first + 1, 0, kScreenColumns))
          : 0;
  const std::string_view visible = bytes.substr(0, std::min(bytes.size(), shown));
  if (!visible.empty()) {
    if (!cursor_in_step_) pending_ += CursorSequence(row_, first);
    SelectColour(colour_);
    AppendCp437AsUtf8(pending_, visible);
  }
  // The terminal's cursor follows the text, unless part of it was left out
  // or it ended in the terminal's last column, where the cursor stays put,
  // waiting to wrap.
  cursor_in_step_ = visible.size() == bytes.size() && column_ <= terminal_columns_;
}

void TerminalOutput::NewLine() {
  // A cursor move, never a line feed: the screen must not scroll.
  row_ = std::min(row_ + 1, kScreenRows);
  column_ = 1;
  MoveCursor();
}

void TerminalOutput::ResetColours() {
  pending_ += kDefaultAttributesSequence;
  selected_colour_.reset();
}

void TerminalOutput::MoveBelow(int row) {
  if (row <= terminal_rows_) {
    pending_ += CursorSequence(row, 1);
  } else {
    pending_ += CursorSequence(terminal_rows_, 1);
    pending_ += "\n";
  }
  cursor_in_step_ = false;
}

void TerminalOutput::DrawScreen(const ScreenGrid& grid, TextAttribute cleared) {
  pending_.clear();
  const ScreenCell blank{' ', cleared};
  pending_ += ColourSequence(cleared);
  pending_ += kEraseScreenSequence;
  TextAttribute pen = cleared;
  const int rows = std::min(terminal_rows_, kScreenRows);
  const int columns = std::min(terminal_columns_, kScreenColumns);
  for (int row = 1; row <= rows; ++row) {
    bool in_place = false;  // the terminal's cursor stands at this cell
    for (int column = 1; column <= columns; ++column) {
      const ScreenCell& cell = grid.Cell(row, column);
      // The erase has drawn the blanks, as the first time.
      if (cell == blank) {
        in_place = false;
        continue;
      }
      if (!in_place) pending_ += CursorSequence(row, column);
      in_place = true;
      if (cell.attribute != pen) {
        pen = cell.attribute;
        pending_ += ColourSequence(pen);
      }
      const char byte = static_cast<char>(cell.byte);
      AppendCp437AsUtf8(pending_, std::string_view(&byte, 1));
    }
  }
  selected_colour_ = pen;
  colour_ = grid.colour();
  row_ = grid.row();
  column_ = grid.column();
  // A cursor beyond the terminal's edges is shown as near to it as it gets.
  const int row = std::min(row_, rows);
  const int column = std::min(column_, columns);
  pending_ += CursorSequence(row, column);
  cursor_in_step_ = row == row_ && column == column_;
}

bool TerminalOutput::Full() const {
  return pending_.size() > kOutputBufferLimit;
}

void TerminalOutput::SelectColour(TextAttribute colour) {
  if (selected_colour_ == colour) return;
  pending_ += ColourSequence(colour);
  selected_colour_ = colour;
}

void TerminalOutput::MoveCursor() {
  cursor_in_step_ = Visible(row_, column_);
  if (cursor_in_step_) pending_ += CursorSequence(row_, column_);
}

bool TerminalOutput::Visible(int row, int column) const {
  return row <= terminal_rows_ && column <= terminal_columns_;
}

}  // namespace zvsw
