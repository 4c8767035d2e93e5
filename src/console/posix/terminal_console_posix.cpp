#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/key_event.h"
#include "console/posix/terminal_console.h"
#include "console/posix/terminal_signals.h"
#include "ground/break_flag.h"

namespace zvsw {
namespace {

void SetModes(int fd, const termios& modes) {
  while (tcsetattr(fd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}

// The terminal belongs to another process group in its foreground.
bool InBackground(int fd) {
  const pid_t foreground = tcgetpgrp(fd);
  return foreground >= 0 && foreground != getpgrp();
}

// Holds SIGTTOU back while the terminal's modes or input are changed. A job
// that finds itself in the background (started with &, or sent there with
// bg) would be stopped by such a change; it makes none, and with the signal
// held back nothing stops it between the look at the foreground and the
// change.
class TtouHeldBack {
 public:
  TtouHeldBack() {
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &previous_);
  }
  ~TtouHeldBack() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  TtouHeldBack(const TtouHeldBack&) = delete;
  TtouHeldBack& operator=(const TtouHeldBack&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

TerminalConsole::TerminalConsole(int input_fd, int output_fd,
                                 std::chrono::milliseconds sequence_wait)
    : input_fd_(input_fd), output_fd_(output_fd), sequence_wait_(sequence_wait) {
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
  // Started in the background (`zvsw &`), the tool leaves the terminal's
  // modes to the job in front; the continue that brings it to the front
  // sets them.
  if (modes_saved_) {
    TtouHeldBack held;
    if (!InBackground(input_fd_)) SetModes(input_fd_, console_modes);
  }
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
  // As the signal handlers do: in the background the terminal is the job's
  // in front, and the tool ends without touching it or stopping for it.
  TtouHeldBack held;
  LeaveScreen();
  Flush();
  if (modes_saved_ && !InBackground(input_fd_)) SetModes(input_fd_, saved_modes_);
  RemoveTerminalSignals();
}

void TerminalConsole::ClearScreen() {
  shadow_.Clear();
  cleared_colour_ = shadow_.colour();
  output_.ClearScreen();
}

void TerminalConsole::SetCursor(int row, int column) {
  shadow_.SetCursor(std::clamp(row, 1, kScreenRows), std::clamp(column, 1, kScreenColumns));
  output_.SetCursor(row, column);
}

void TerminalConsole::SetColour(int foreground, int background) {
  shadow_.SetColour({foreground, background});
  output_.SetColour(foreground, background);
}

void TerminalConsole::WriteText(std::string_view bytes) {
  Refresh();
  // Past the last column nothing is kept or shown: the text never wraps.
  for (char byte : bytes) {
    if (!shadow_.Put(static_cast<unsigned char>(byte))) break;
  }
  output_.WriteText(bytes);
  if (output_.Full()) Flush();
}

void TerminalConsole::NewLine() {
  if (!shadow_.NewLine()) shadow_.SetCursor(kScreenRows, 1);
  output_.NewLine();
}

void TerminalConsole::Update() {
  Refresh();
  Flush();
}

void TerminalConsole::QuerySize() {
  winsize size{};
  if (output_is_terminal_ && ioctl(output_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0) {
    output_.SetTerminalSize(size.ws_row, size.ws_col);
  } else {
    output_.SetTerminalSize(kScreenRows, kScreenColumns);
  }
}

void TerminalConsole::Refresh() {
  if (!TakeScreenStale()) return;
  QuerySize();
  if (!cleared_colour_ || !output_is_terminal_ || output_gone_) return;
  if (InBackground(output_fd_)) return;  // drawn when it comes back
  output_.DrawScreen(shadow_, *cleared_colour_);
}

void TerminalConsole::Flush() {
  if (output_.pending().empty()) return;
  // A job in the background leaves the terminal to the one in front; the
  // continue that brings it back has it draw the whole screen.
  const std::string& bytes = output_.pending();
  if (output_gone_ || (output_is_terminal_ && InBackground(output_fd_))) {
    output_.ClearPending();
    return;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(output_fd_, bytes.data() + done, bytes.size() - done);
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
  output_.ClearPending();
}

void TerminalConsole::MoveBelowScreen() {
  Refresh();
  LeaveScreen();
  Flush();
}

void TerminalConsole::LeaveScreen() {
  if (left_screen_) return;
  left_screen_ = true;
  // First the colours, so that a row scrolled in below takes the terminal's own.
  output_.ResetColours();
  if (!cleared_colour_ || !output_is_terminal_ || output_gone_) return;
  // A drawn cell is any but a blank in the colour of the clear.
  const int row = shadow_.RowBelowDrawing(ScreenCell{' ', *cleared_colour_});
  // A redraw before the end puts the cursor there as well.
  if (row <= kScreenRows) shadow_.SetCursor(row, 1);
  output_.MoveBelow(row);
}

TerminalConsole::ReadResult TerminalConsole::ReadByte(std::chrono::milliseconds timeout,
                                                      char& byte) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  pollfd ready{input_fd_, POLLIN, 0};
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const int result = poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (result > 0) break;
    if (result == 0) return ReadResult::kNone;
    if (errno != EINTR) return ReadResult::kClosed;
  }
  if (ready.revents & POLLNVAL) return ReadResult::kClosed;
  const bool hung_up = (ready.revents & (POLLHUP | POLLERR)) != 0;
  // Readable, hung up or failed: the read tells which.
  for (;;) {
    const ssize_t count = read(input_fd_, &byte, 1);
    if (count == 1) return ReadResult::kByte;
    // A terminal may have nothing left for the read although the wait saw
    // input: another process took it (the shell, while the tool was stopped
    // or in the background). Only a hang-up ends a terminal's input.
    if (count == 0) return input_is_terminal_ && !hung_up ? ReadResult::kNone : ReadResult::kClosed;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return ReadResult::kNone;
    // A read from the background fails where it does not stop the process:
    // the input goes on, and the tool waits to be brought to the front.
    if (errno == EIO && input_is_terminal_ && InBackground(input_fd_)) return ReadResult::kNone;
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
    switch (ReadByte(std::chrono::milliseconds(0), byte)) {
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
    const ReadResult result = input_closed_ ? ReadResult::kClosed : ReadByte(sequence_wait_, byte);
    if (result == ReadResult::kClosed) input_closed_ = true;
    if (result != ReadResult::kByte) return KeyStatus::kTaken;  // all that came is one key
    event.push_back(byte);
  }
}

bool TerminalConsole::AwaitInput() {
  Flush();
  if (!unread_.empty()) return true;
  if (input_closed_) return false;
  // The break flag, the stale screen and the foreground are looked at with
  // their signals blocked, and ppoll unblocks them only while it waits: a
  // break, stop, continue or resize that comes in between cannot be missed.
  sigset_t previous;
  const sigset_t waking = WakingSignals();
  sigprocmask(SIG_BLOCK, &waking, &previous);
  if (BreakRequested() || ScreenStale()) {
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return true;
  }
  if (input_is_terminal_ && InBackground(input_fd_)) {
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return AwaitForeground();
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
  switch (ReadByte(std::chrono::milliseconds(0), byte)) {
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

bool TerminalConsole::AwaitForeground() {
  // The tool waits as a shell expects of a job that reads its terminal: the
  // read stops it (SIGTTIN) until `fg` brings it to the front; the continue
  // then sets the console's modes and marks the screen to be drawn again.
  char byte;
  const ssize_t count = read(input_fd_, &byte, 1);
  if (count == 1) {
    unread_.push_back(byte);
    return true;
  }
  // In front now with nothing typed yet (the console's modes let the read
  // return at once), or cut short by a signal.
  if (count == 0 || errno == EINTR || errno == EAGAIN) return true;
  if (errno != EIO || !InBackground(input_fd_)) {
    input_closed_ = true;
    return false;
  }
  // Nothing stops the tool (SIGTTIN is ignored or blocked, or no shell is
  // left to continue it): it waits for a signal instead, the continue that
  // brings it to the front above all.
  sigset_t previous;
  const sigset_t waking = WakingSignals();
  sigprocmask(SIG_BLOCK, &waking, &previous);
  if (!BreakRequested() && !ScreenStale() && InBackground(input_fd_)) sigsuspend(&previous);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return true;
}

void TerminalConsole::DiscardInput() {
  unread_.clear();
  if (!input_is_terminal_) return;
  TtouHeldBack held;
  if (!InBackground(input_fd_)) tcflush(input_fd_, TCIFLUSH);
}

}  // namespace zvsw
