/*
 * Turns SIGINT into a flag, which CheckBreak later turns into an exception in ordinary code,
 * because a signal handler must not throw.
 */
#include "run/break_request.h"

#include <csignal>

namespace zvsw {
namespace {

// This type may be written by a handler.
volatile std::sig_atomic_t break_flag = 0;

extern "C" void OnBreakSignal(int) {
  break_flag = 1;
}

}  // namespace

void InstallBreakHandler() {
  struct sigaction action {};
  action.sa_handler = OnBreakSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

bool BreakRequested() {
  return break_flag != 0;
}

void SetBreakRequested(bool requested) {
  break_flag = requested ? 1 : 0;
}

void CheckBreak() {
  if (BreakRequested()) throw BreakRequest{};
}

}  // namespace zvsw
