// The console's control events on Windows. The system delivers them on a
// thread of its own, so the one handler here only sets flags and events:
// - Ctrl+C and Ctrl+Break set the break flag, which sets the break event
//   (ground/break_event.h): a key wait or a read of the configuration asleep
//   in WaitForMultipleObjects sees the break at once, and the opening of the
//   configuration is cancelled. InstallBreakHandler (console/break_handler.h)
//   takes the break from then on;
// - closing the console window, logging off and shutting down give the input
//   console its saved mode back (console/win32/restore_on_close.h), then let
//   the event take its course: Windows ends the process once the handlers
//   have seen it, and the run's own restore would never come.
#include <windows.h>

#include <atomic>

#include "console/break_handler.h"
#include "console/win32/restore_on_close.h"
#include "ground/break_event.h"
#include "ground/break_flag.h"

namespace zvsw {
namespace {

std::atomic<bool> break_handled{false};
bool handler_installed = false;

// The input console whose mode a close event gives back; read by the handler.
std::atomic<HANDLE> restore_input{nullptr};
std::atomic<DWORD> restore_mode{0};

BOOL WINAPI OnControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      if (!break_handled.load()) return FALSE;
      SetBreakRequested(true);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: {
      const HANDLE input = restore_input.load();
      if (input != nullptr) SetConsoleMode(input, restore_mode.load());
      // The next handler, at last the system's own, ends the process.
      return FALSE;
    }
    default:
      return FALSE;
  }
}

// The one handler serves both the break and the restore on close.
void InstallHandler() {
  if (!handler_installed) handler_installed = SetConsoleCtrlHandler(OnControlEvent, TRUE) != 0;
}

}  // namespace

void InstallBreakHandler() {
  // Made before any break can come, and never closed: the handler may run on
  // its own thread at any time until the process ends.
  BreakEvent();
  break_handled.store(true);
  InstallHandler();
}

void InstallRestoreOnClose(HANDLE input, DWORD saved_mode) {
  restore_mode.store(saved_mode);
  restore_input.store(input);
  InstallHandler();
}

void RemoveRestoreOnClose() {
  restore_input.store(nullptr);
}

}  // namespace zvsw
