#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "console/cp437.h"
#include "console/key_event.h"
#include "console/posix/terminal_console.h"
#include "console/posix/terminal_signals.h"
#include "console/terminal_sequences.h"
#include "ground/break_flag.h"

namespace zvsw {
namespace {

// How long the rest of an escape sequence may take to arrive; a lone ESC
// that is followed by nothing within this time is the Escape key.
constexpr int kSequenceWaitMs = 50;

// Output larger than this is written out at once rather than held back.
constexpr std::size_t kOutputBufferLimit = 16384;

void SetModes(int fd, const termios& modes) {
  while (tcsetattr(fd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}

// The terminal belongs to another process group in its foreground.
bool InBackground(int fd) {
  const pid_t foreground = tcgetpgrp(fd);
  return foreground >= 0 && foreground != getpgrp();
}

}  // namespace

TerminalConsole::TerminalConsole(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd) {
  input_is_terminal_ = isatty(input_fd_) == 1;
  output_is_terminal_ = isatty(output_fd_) == 1;
  if (input_is_terminal_) modes_saved_ = tcgetattr(input_fd_, &saved_modes_) == 0;
  termios console_modes = saved_modes_;
  console_modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
  console_modes.c_cc[VMIN] = 0;
  console_modes.c_cc[VTIME] = 0;
  TerminalHold hold;
  hold.terminal_fd = modes_saved_ ? input_fd_ : -1;
  hold.saved_modes = saved_modes_;
  hold.console_modes = console_modes;
  hold.output_fd = output_fd_;
  hold.output_is_terminal = output_is_terminal_;
  hold.job_control = input_is_terminal_ || output_is_terminal_;
  InstallTerminalSignals(hold);
  if (modes_saved_) SetModes(input_fd_, console_modes);
  QuerySize();
}

TerminalConsole::~TerminalConsole() {
  Restore();
}

void TerminalConsole::Restore() {
  if (restored_) return;
  Refresh();
  restored_ = true;
  ReleaseTerminal();
  output_ += kDefaultAttributesSequence;
  selected_colour_.reset();
  Flush();
  if (modes_saved_) SetModes(input_fd_, saved_modes_);
  RemoveTerminalSignals();
}

void TerminalConsole::ClearScreen() {
  shadow_.Clear();
  cleared_colour_ = shadow_.colour();
  // Erased cells take the colour in force, so it is sent even when unchanged.
  selected_colour_.reset();
  SelectColour();
  output_ += kEraseScreenSequence;
  output_ += CursorSequence(1, 1);
  cursor_in_step_ = true;
}

void TerminalConsole::SetCursor(int row, int column) {
  shadow_.SetCursor(std::clamp(row, 1, kScreenRows), std::clamp(column, 1, kScreenColumns));
  MoveTerminalCursor();
}

void TerminalConsole::SetColour(int foreground, int background) {
  shadow_.SetColour({foreground, background});
}

void TerminalConsole::WriteText(std::string_view bytes) {
  Refresh();
  for (char byte : bytes) {
    const int row = shadow_.row();
    const int column = shadow_.column();
    // Past the last column nothing is kept or shown: the text never wraps.
    if (!shadow_.Put(static_cast<unsigned char>(byte))) continue;
    if (!Visible(row, column)) {
      cursor_in_step_ = false;
      continue;
    }
    if (!cursor_in_step_) output_ += CursorSequence(row, column);
    SelectColour();
    AppendCp437AsUtf8(output_, std::string_view(&byte, 1));
    // In the terminal's last column the cursor stays put, waiting to wrap.
    cursor_in_step_ = column < terminal_columns_;
  }
  if (output_.size() > kOutputBufferLimit) Flush();
}

void TerminalConsole::NewLine() {
  // A cursor move, never a line feed: the screen must not scroll.
  if (!shadow_.NewLine()) shadow_.SetCursor(kScreenRows, 1);
  MoveTerminalCursor();
}

void TerminalConsole::SelectColour() {
  if (selected_colour_ == shadow_.colour()) return;
  output_ += ColourSequence(shadow_.colour());
  selected_colour_ = shadow_.colour();
}

void TerminalConsole::MoveTerminalCursor() {
  cursor_in_step_ = Visible(shadow_.row(), shadow_.column());
  if (cursor_in_step_) output_ += CursorSequence(shadow_.row(), shadow_.column());
}

bool TerminalConsole::Visible(int row, int column) const {
  return row <= terminal_rows_ && column <= terminal_columns_ && column <= kScreenColumns;
}

void TerminalConsole::QuerySize() {
  winsize size{};
  if (output_is_terminal_ && ioctl(output_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0) {
    terminal_rows_ = size.ws_row;
    terminal_columns_ = size.ws_col;
  } else {
    terminal_rows_ = kScreenRows;
    terminal_columns_ = kScreenColumns;
  }
}

void TerminalConsole::Refresh() {
  if (!TakeScreenStale()) return;
  QuerySize();
  if (!cleared_colour_ || !output_is_terminal_ || output_gone_) return;
  if (InBackground(output_fd_)) return;  // drawn when it comes back
  DrawWholeScreen();
}

void TerminalConsole::DrawWholeScreen() {
  // Everything still buffered is in the shadow as well.
  output_.clear();
  const ScreenCell blank{' ', *cleared_colour_};
  output_ += ColourSequence(blank.attribute);
  output_ += kEraseScreenSequence;
  TextAttribute pen = blank.attribute;
  const int rows = std::min(terminal_rows_, kScreenRows);
  const int columns = std::min(terminal_columns_, kScreenColumns);
  for (int row = 1; row <= rows; ++row) {
    bool in_place = false;  // the terminal's cursor stands at this cell
    for (int column = 1; column <= columns; ++column) {
      const ScreenCell& cell = shadow_.Cell(row, column);
      // The erase has drawn the blanks, as the first time.
      if (cell == blank) {
        in_place = false;
        continue;
      }
      if (!in_place) output_ += CursorSequence(row, column);
      in_place = true;
      if (cell.attribute != pen) {
        pen = cell.attribute;
        output_ += ColourSequence(pen);
      }
      const char byte = static_cast<char>(cell.byte);
      AppendCp437AsUtf8(output_, std::string_view(&byte, 1));
    }
  }
  selected_colour_ = pen;
  // A cursor beyond the terminal's edges is shown as near to it as it gets.
  const int row = std::min(shadow_.row(), rows);
  const int column = std::min({shadow_.column(), columns, kScreenColumns});
  output_ += CursorSequence(row, column);
  cursor_in_step_ = row == shadow_.row() && column == shadow_.column();
}

void TerminalConsole::Flush() {
  // A job in the background leaves the terminal to the one in front; the
  // continue that brings it back has it draw the whole screen.
  if (output_gone_ || (output_is_terminal_ && InBackground(output_fd_))) {
    output_.clear();
    return;
  }
  std::size_t done = 0;
  while (done < output_.size()) {
    const ssize_t written = write(output_fd_, output_.data() + done, output_.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{output_fd_, POLLOUT, 0};
      if (poll(&ready, 1, -1) < 0 && errno != EINTR) break;
    } else if (written == 0 || errno != EINTR) {
      // The output is gone (a closed pipe, a terminal hung up): nothing more
      // can be shown anywhere, and the run goes on without it.
      output_gone_ = true;
      break;
    }
    // A stop or a resize came in between: the rest may have been cut by the
    // colour reset of the stop, and the whole screen is drawn again at the
    // next check point anyway.
    if (!restored_ && cleared_colour_ && output_is_terminal_ && ScreenStale()) break;
  }
  output_.clear();
}

void TerminalConsole::MoveBelowScreen() {
  if (!cleared_colour_ || !output_is_terminal_ || output_gone_) return;
  Refresh();
  // A drawn cell is any but a blank in the colour of the clear.
  const int row = shadow_.RowBelowDrawing(ScreenCell{' ', *cleared_colour_});
  if (row <= terminal_rows_) {
    if (row <= kScreenRows) shadow_.SetCursor(row, 1);
    output_ += CursorSequence(row, 1);
  } else {
    // The terminal shows no row below the screen: a line feed on its last
    // row scrolls one in.
    output_ += CursorSequence(terminal_rows_, 1);
    output_ += "\n";
  }
  cursor_in_step_ = false;
  Flush();
}

TerminalConsole::ReadResult TerminalConsole::ReadByte(int timeout_ms, char& byte) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  pollfd ready{input_fd_, POLLIN, 0};
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const int result = poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (result > 0) break;
    if (result == 0) return ReadResult::kNone;
    if (errno != EINTR) return ReadResult::kClosed;
  }
  if (ready.revents & POLLNVAL) return ReadResult::kClosed;
  // Readable, hung up or failed: the read tells which.
  for (;;) {
    const ssize_t count = read(input_fd_, &byte, 1);
    if (count == 1) return ReadResult::kByte;
    if (count == 0) return ReadResult::kClosed;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return ReadResult::kNone;
    return ReadResult::kClosed;
  }
}

KeyStatus TerminalConsole::TakeKey() {
  Refresh();
  Flush();
  std::string event;
  event.swap(unread_);
  if (event.empty()) {
    if (input_closed_) return KeyStatus::kClosed;
    char byte;
    switch (ReadByte(0, byte)) {
      case ReadResult::kNone:
        return KeyStatus::kNone;
      case ReadResult::kClosed:
        input_closed_ = true;
        return KeyStatus::kClosed;
      case ReadResult::kByte:
        event.push_back(byte);
        break;
    }
  }
  // Without a terminal every byte is a key of its own.
  if (!input_is_terminal_) return KeyStatus::kTaken;
  // Read byte by byte, so that the keys after this one stay in the input.
  for (;;) {
    const std::size_t length = KeyEventLength(event);
    if (length > 0) {
      unread_ = event.substr(length);
      return KeyStatus::kTaken;
    }
    char byte;
    const ReadResult result = input_closed_ ? ReadResult::kClosed : ReadByte(kSequenceWaitMs, byte);
    if (result == ReadResult::kClosed) input_closed_ = true;
    if (result != ReadResult::kByte) return KeyStatus::kTaken;  // all that came is one key
    event.push_back(byte);
  }
}

bool TerminalConsole::AwaitInput() {
  Flush();
  if (!unread_.empty()) return true;
  if (input_closed_) return false;
  // The break flag and the stale screen are looked at with their signals
  // blocked, and ppoll unblocks them only while it waits: a break, stop or
  // resize that comes in between cannot be missed.
  sigset_t waking = ScreenSignals();
  sigset_t previous;
  sigaddset(&waking, SIGINT);
  sigprocmask(SIG_BLOCK, &waking, &previous);
  if (BreakRequested() || ScreenStale()) {
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return true;
  }
  pollfd ready{input_fd_, POLLIN, 0};
  const int result = ppoll(&ready, 1, nullptr, &previous);
  const int error = errno;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  // A signal: the caller looks at the break flag again, and the next key
  // taken draws a stale screen again.
  if (result < 0) return error == EINTR;
  if ((ready.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return (ready.revents & POLLIN) != 0;
  // Hung up or failed: a terminal reports itself readable then as well, so
  // only a read tells whether a key is left. A byte read is kept for TakeKey.
  char byte;
  switch (ReadByte(0, byte)) {
    case ReadResult::kByte:
      unread_.push_back(byte);
      return true;
    case ReadResult::kNone:
      return true;
    case ReadResult::kClosed:
      break;
  }
  input_closed_ = true;
  return false;
}

void TerminalConsole::DiscardInput() {
  unread_.clear();
  if (input_is_terminal_) tcflush(input_fd_, TCIFLUSH);
}

}  // namespace zvsw
