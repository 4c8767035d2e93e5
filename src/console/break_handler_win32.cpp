#include <windows.h>

#include "console/break_handler.h"
#include "console/break_wake.h"
#include "ground/break_flag.h"

namespace zvsw {
namespace {

// Created before the handler is installed and never closed: the handler may
// run on its own thread at any time until the process ends.
HANDLE wake_event = nullptr;

// Runs on a thread the system starts for the event: it only sets the flag
// and wakes the wait. Every other event goes on to the next handler.
BOOL WINAPI OnControlEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  SetBreakRequested(true);
  SetEvent(wake_event);
  return TRUE;
}

}  // namespace

void InstallBreakHandler() {
  if (wake_event != nullptr) return;
  wake_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

HANDLE BreakWakeEvent() {
  return wake_event;
}

}  // namespace zvsw
