/*
 * Holds the saved modes and both descriptors in file-level state, because a signal handler
 * receives nothing but the signal number. Installing fills that state before the first handler
 * goes in; removing gives the earlier actions back before it clears the descriptors. In between,
 * the handler writes modes and colour reset, then raises the signal again under its default
 * action.
 */
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "console/restore_on_signal.h"
#include "console/terminal_sequences.h"

namespace zvsw {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

// Read by the handler; written only while no handler is installed.
termios saved_terminal_modes{};
volatile std::sig_atomic_t terminal_descriptor = -1;
volatile std::sig_atomic_t output_descriptor = -1;

// Parallel to kSignals; a previous action counts only where installed is true at the same index.
struct sigaction previous_actions[kSignalCount];
bool installed[kSignalCount] = {};

// Only async-signal-safe calls in here.
extern "C" void RestoreAndEnd(int signal_number) {
  if (terminal_descriptor >= 0) {
    while (tcsetattr(terminal_descriptor, TCSANOW, &saved_terminal_modes) != 0 && errno == EINTR) {
    }
  }
  if (output_descriptor >= 0) {
    const std::size_t length = sizeof(kDefaultAttributesSequence) - 1;
    while (write(output_descriptor, kDefaultAttributesSequence, length) < 0 && errno == EINTR) {
    }
  }
  // The signal is blocked while this handler runs; once it returns, the
  // raised signal ends the process with its default action.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

}  // namespace

void InstallRestoreOnSignal(int terminal_fd, const termios& saved_modes, int output_fd) {
  // Without this, a second install would save RestoreAndEnd itself as the previous action and lose
  // the real one.
  RemoveRestoreOnSignal();
  saved_terminal_modes = saved_modes;
  terminal_descriptor = terminal_fd;
  output_descriptor = output_fd;

  struct sigaction action {};
  action.sa_handler = RestoreAndEnd;
  sigemptyset(&action.sa_mask);
  // With all three blocked, a SIGHUP arriving during SIGTERM cannot start a second restore inside
  // the first.
  for (int signal_number : kSignals) sigaddset(&action.sa_mask, signal_number);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < kSignalCount; ++i) {
    if (sigaction(kSignals[i], nullptr, &previous_actions[i]) != 0) continue;
    if (previous_actions[i].sa_handler == SIG_IGN) continue;
    installed[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

void RemoveRestoreOnSignal() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (!installed[i]) continue;
    sigaction(kSignals[i], &previous_actions[i], nullptr);
    installed[i] = false;
  }
  terminal_descriptor = -1;
  output_descriptor = -1;
}

}  // namespace zvsw
