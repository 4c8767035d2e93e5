// The input console's mode given back when the console window is closed,
// the user logs off or the system shuts down: Windows ends the process once
// the console control handlers have seen such an event, and the run's own
// restore would never come. The one console control handler, which takes the
// break as well (console/break_handler.h), is in break_handler_win32.cpp.
#pragma once

#include <windows.h>

namespace zvsw {

// From now on a close, log-off or shut-down event gives `input` its saved mode.
void InstallRestoreOnClose(HANDLE input, DWORD saved_mode);

// A close, log-off or shut-down event leaves the input alone again.
void RemoveRestoreOnClose();

}  // namespace zvsw
