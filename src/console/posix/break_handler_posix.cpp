/*
 * Turns Ctrl+C (SIGINT) into a flag that waiting code can look at, so that the signal itself ends
 * nothing.
 */
#include <csignal>

#include "console/break_handler.h"
#include "ground/break_flag.h"

namespace zvsw {
namespace {

extern "C" void OnBreakSignal(int) {
  SetBreakRequested(true);
}

}  // namespace

void InstallBreakHandler() {
  struct sigaction action {};
  action.sa_handler = OnBreakSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace zvsw
