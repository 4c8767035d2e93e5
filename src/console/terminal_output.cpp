#include "console/terminal_output.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/terminal_sequences.h"

namespace zvsw {
namespace {

// Output larger than this is written out at once rather than held back.
constexpr std::size_t kOutputBufferLimit = 16384;

}  // namespace

void TerminalOutput::ClearScreen() {
  // Erased cells take the colour in force, so it is sent even when unchanged.
  selected_colour_.reset();
  SelectColour();
  pending_ += kEraseScreenSequence;
  pending_ += CursorSequence(1, 1);
  row_ = 1;
  column_ = 1;
}

void TerminalOutput::SetCursor(int row, int column) {
  row_ = std::clamp(row, 1, kScreenRows);
  column_ = std::clamp(column, 1, kScreenColumns);
  pending_ += CursorSequence(row_, column_);
}

void TerminalOutput::SetColour(int foreground, int background) {
  colour_ = {foreground, background};
}

void TerminalOutput::WriteText(std::string_view bytes) {
  // Past the last column nothing is shown: the text never wraps.
  const std::size_t room = static_cast<std::size_t>(kScreenColumns + 1 - column_);
  bytes = bytes.substr(0, std::min(bytes.size(), room));
  column_ += static_cast<int>(bytes.size());
  if (bytes.empty()) return;
  SelectColour();
  AppendCp437AsUtf8(pending_, bytes);
}

void TerminalOutput::NewLine() {
  // A cursor move, never a line feed: the screen must not scroll.
  row_ = std::min(row_ + 1, kScreenRows);
  column_ = 1;
  pending_ += CursorSequence(row_, 1);
}

void TerminalOutput::ResetColours() {
  pending_ += kDefaultAttributesSequence;
  selected_colour_.reset();
}

bool TerminalOutput::Full() const {
  return pending_.size() > kOutputBufferLimit;
}

void TerminalOutput::SelectColour() {
  if (selected_colour_ == colour_) return;
  pending_ += ColourSequence(colour_);
  selected_colour_ = colour_;
}

}  // namespace zvsw
