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
}

void TerminalOutput::SetCursor(int row, int column) {
  pending_ += CursorSequence(row, column);
  row_ = row;
}

void TerminalOutput::SetColour(int foreground, int background) {
  colour_ = {foreground, background};
}

void TerminalOutput::WriteText(std::string_view bytes) {
  SelectColour();
  AppendCp437AsUtf8(pending_, bytes);
}

void TerminalOutput::NewLine() {
  // A cursor move, never a line feed: the screen must not scroll.
  row_ = std::min(row_ + 1, kScreenRows);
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
