// A console window that exists for this run alone closes the moment the run
// ends. On Windows that is the window a double click in Explorer opens: a
// failed run's message on standard error, or the hints after a completed
// run, would be there for a blink. Such a window is held open after them
// until a key is pressed. A window
// shared with a command prompt, PowerShell or a batch file, and a run whose
// keys or messages are redirected, are left as they are: nobody needs to be
// held there, and a batch file must not be held up.
#pragma once

namespace zvsw {

// Windows: true when this process is the only one on its console, both
// standard input and standard error are that console, and its window shows
// on the screen. Asked as the run starts, before anything else can join the
// console. POSIX: always false (a terminal outlives the programs run in it).
bool HasOwnConsoleWindow();

// Writes the German line "Weiter mit einer beliebigen Taste …" on standard
// error and waits for one key press on the console (a key going down that is
// not Shift, Ctrl, Alt or the like alone), or for Ctrl+C or Ctrl+Break. Keys
// typed before the line was written do not count. Call it only when
// HasOwnConsoleWindow() said so; on POSIX it does nothing.
void HoldOwnConsoleWindow();

}  // namespace zvsw
