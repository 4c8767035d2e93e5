#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "console/cp437.h"
#include "console/key_event.h"
#include "console/restore_on_signal.h"
#include "console/terminal_console.h"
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

}  // namespace

TerminalConsole::TerminalConsole(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd) {
  input_is_terminal_ = isatty(input_fd_) == 1;
  if (input_is_terminal_) modes_saved_ = tcgetattr(input_fd_, &saved_modes_) == 0;
  InstallRestoreOnSignal(modes_saved_ ? input_fd_ : -1, saved_modes_, output_fd_);
  if (modes_saved_) {
    termios modes = saved_modes_;
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    SetModes(input_fd_, modes);
  }
}

TerminalConsole::~TerminalConsole() {
  Restore();
}

void TerminalConsole::Restore() {
  if (restored_) return;
  restored_ = true;
  output_ += kDefaultAttributesSequence;
  selected_colour_.reset();
  Flush();
  if (modes_saved_) SetModes(input_fd_, saved_modes_);
  RemoveRestoreOnSignal();
}

void TerminalConsole::ClearScreen() {
  // Erased cells take the colour in force, so it is sent even when unchanged.
  selected_colour_.reset();
  SelectColour();
  output_ += kEraseScreenSequence;
  output_ += CursorSequence(1, 1);
  row_ = 1;
}

void TerminalConsole::SetCursor(int row, int column) {
  output_ += CursorSequence(row, column);
  row_ = row;
}

void TerminalConsole::SetColour(int foreground, int background) {
  colour_ = {foreground, background};
}

void TerminalConsole::WriteText(std::string_view bytes) {
  SelectColour();
  AppendCp437AsUtf8(output_, bytes);
  if (output_.size() > kOutputBufferLimit) Flush();
}

void TerminalConsole::NewLine() {
  // A cursor move, never a line feed: the screen must not scroll.
  row_ = std::min(row_ + 1, kScreenRows);
  output_ += CursorSequence(row_, 1);
}

void TerminalConsole::SelectColour() {
  if (selected_colour_ == colour_) return;
  output_ += ColourSequence(colour_);
  selected_colour_ = colour_;
}

void TerminalConsole::Flush() {
  std::size_t done = 0;
  while (done < output_.size()) {
    const ssize_t written = write(output_fd_, output_.data() + done, output_.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{output_fd_, POLLOUT, 0};
      if (poll(&ready, 1, -1) < 0 && errno != EINTR) break;
    } else {
      break;  // the output is gone; what is left cannot be shown anywhere
    }
  }
  output_.clear();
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
  // The break flag is looked at with SIGINT blocked, and ppoll unblocks it
  // only while it waits: a break that comes in between cannot be missed.
  sigset_t interrupt;
  sigset_t previous;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_BLOCK, &interrupt, &previous);
  if (BreakRequested()) {
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return true;
  }
  pollfd ready{input_fd_, POLLIN, 0};
  const int result = ppoll(&ready, 1, nullptr, &previous);
  const int error = errno;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  // A signal: the caller looks at the break flag again.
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
