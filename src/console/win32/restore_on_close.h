// The console's control events on Windows. The system delivers them on a
// thread of its own, so the one handler here only sets flags and events:
// - Ctrl+C and Ctrl+Break set the break flag, which sets the break event
//   (ground/break_event.h): a key wait or a read of the configuration asleep
//   in WaitForMultipleObjects sees the break at once, and the opening of the
//   configuration is cancelled;
// - closing the console window, logging off and shutting down give the input
//   console its saved mode back, then let the event take its course: Windows
//   ends the process once the handlers have seen it, and the run's own
//   restore would never come.
// InstallBreakHandler (console/break_handler.h) takes the break from here on.
#pragma once

#include <windows.h>

namespace zvsw {

// From now on a close, log-off or shut-down event gives `input` its saved mode.
void InstallRestoreOnClose(HANDLE input, DWORD saved_mode);

// A close, log-off or shut-down event leaves the input alone again.
void RemoveRestoreOnClose();

}  // namespace zvsw
