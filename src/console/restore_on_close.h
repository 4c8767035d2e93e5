// Puts the console's input mode back when the console window is closed, the
// user logs off or the system shuts down while the console holds it: Windows
// ends the process once the control handlers have seen the event, and the
// run's own restore would never come.
#pragma once

#include <windows.h>

namespace zvsw {

// Installs a console control handler that gives `input` its saved mode on a
// close, log-off or shut-down event and then lets the event take its course.
void InstallRestoreOnClose(HANDLE input, DWORD saved_mode);

// Removes the handler again.
void RemoveRestoreOnClose();

}  // namespace zvsw
