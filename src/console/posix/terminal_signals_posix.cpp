#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "console/posix/terminal_signals.h"
#include "console/terminal_sequences.h"
#include "ground/check_point.h"
#include "ground/signal_safe_atomic.h"

namespace zvsw {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH, SIGPIPE};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

// Read by the handlers; written only while none is installed, except the
// flags, which are atomic. They are ints: with GCC 12 an atomic bool is not
// lock-free on a CPU without byte-wide atomics (RISC-V), an atomic int is on all.
termios saved_terminal_modes{};
termios console_terminal_modes{};
volatile std::sig_atomic_t terminal_descriptor = -1;
volatile std::sig_atomic_t output_descriptor = -1;
volatile std::sig_atomic_t output_on_terminal = 0;
std::atomic<int> console_modes_held{0};
std::atomic<int> screen_stale{0};
static_assert(kAtomicIntIsLockFree);

struct sigaction previous_actions[kSignalCount];
bool installed[kSignalCount] = {};

// Everything below runs in signal handlers: async-signal-safe calls only.

void SetModes(int fd, const termios& modes) {
  while (tcsetattr(fd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}

// False only when the terminal is known to belong to another process group
// in the foreground: changing its modes then would stop this process
// (SIGTTOU) or, with SIGTTOU blocked, take them from the job in front.
bool MayChangeModes(int fd) {
  const pid_t foreground = tcgetpgrp(fd);
  return foreground < 0 || foreground == getpgrp();
}

void PutModesBack() {
  const int fd = terminal_descriptor;
  if (fd >= 0 && MayChangeModes(fd)) SetModes(fd, saved_terminal_modes);
}

// The colour reset goes to an output that is no terminal as the end of what
// was written there, and to a terminal only while it is this process's.
void ResetColours() {
  const int fd = output_descriptor;
  if (fd < 0) return;
  if (output_on_terminal && !MayChangeModes(fd)) return;
  const std::size_t length = sizeof(kDefaultAttributesSequence) - 1;
  while (write(fd, kDefaultAttributesSequence, length) < 0 && errno == EINTR) {
  }
}

void TakeTerminalAgain() {
  const int fd = terminal_descriptor;
  if (fd >= 0 && console_modes_held.load() != 0 && MayChangeModes(fd)) {
    SetModes(fd, console_terminal_modes);
  }
  screen_stale.store(1);
  RequestCheckPoint();
}

extern "C" void RestoreAndEnd(int signal_number) {
  PutModesBack();
  ResetColours();
  // The signal is blocked while this handler runs; once it returns, the
  // raised signal ends the process with its default action.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

extern "C" void RestoreAndStop(int) {
  const int saved_errno = errno;
  PutModesBack();
  if (output_on_terminal) ResetColours();
  // Stop by the default action: raised while blocked, it is delivered as
  // soon as it is unblocked, and the process stops right there. (In an
  // orphaned process group the kernel drops it and nothing stops.)
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  struct sigaction own_action {};
  sigaction(SIGTSTP, &default_action, &own_action);
  raise(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  // Going on.
  sigaction(SIGTSTP, &own_action, nullptr);
  TakeTerminalAgain();
  errno = saved_errno;
}

extern "C" void OnContinue(int) {
  const int saved_errno = errno;
  TakeTerminalAgain();
  errno = saved_errno;
}

extern "C" void OnResize(int) {
  screen_stale.store(1);
  RequestCheckPoint();
}

bool IsEnding(int signal_number) {
  for (int ending : kEndingSignals) {
    if (ending == signal_number) return true;
  }
  return false;
}

}  // namespace

void InstallTerminalSignals(const TerminalHold& hold) {
  RemoveTerminalSignals();
  saved_terminal_modes = hold.saved_modes;
  console_terminal_modes = hold.console_modes;
  terminal_descriptor = hold.terminal_fd;
  output_descriptor = hold.output_fd;
  output_on_terminal = hold.output_is_terminal ? 1 : 0;
  console_modes_held.store(hold.terminal_fd >= 0 ? 1 : 0);
  screen_stale.store(0);

  for (int i = 0; i < kSignalCount; ++i) {
    const int signal_number = kSignals[i];
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (IsEnding(signal_number)) {
      action.sa_handler = RestoreAndEnd;
      for (int ending : kEndingSignals) sigaddset(&action.sa_mask, ending);
    } else if (signal_number == SIGPIPE) {
      action.sa_handler = SIG_IGN;
    } else if (!hold.job_control) {
      continue;
    } else if (signal_number == SIGTSTP) {
      action.sa_handler = RestoreAndStop;
    } else if (signal_number == SIGCONT) {
      action.sa_handler = OnContinue;
    } else {
      action.sa_handler = OnResize;
    }
    if (sigaction(signal_number, nullptr, &previous_actions[i]) != 0) continue;
    const bool may_end = signal_number != SIGCONT && signal_number != SIGWINCH;
    if (may_end && previous_actions[i].sa_handler == SIG_IGN) continue;
    installed[i] = sigaction(signal_number, &action, nullptr) == 0;
  }
}

void ReleaseTerminal() {
  console_modes_held.store(0);
}

void RemoveTerminalSignals() {
  console_modes_held.store(0);
  for (int i = 0; i < kSignalCount; ++i) {
    if (!installed[i]) continue;
    sigaction(kSignals[i], &previous_actions[i], nullptr);
    installed[i] = false;
  }
  terminal_descriptor = -1;
  output_descriptor = -1;
}

bool ScreenStale() {
  return screen_stale.load() != 0;
}

bool TakeScreenStale() {
  return screen_stale.exchange(0) != 0;
}

sigset_t WakingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal_number : {SIGINT, SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&signals, signal_number);
  return signals;
}

}  // namespace zvsw
