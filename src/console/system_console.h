// The console this process runs on: the terminal (or the files and pipes)
// of standard input and output on POSIX, the Windows console on Windows.
#pragma once

#include <memory>

#include "console/text_console.h"

namespace zvsw {

class SystemConsole : public TextConsole {
 public:
  // Makes room for text that follows the screen once the console is given
  // back (a message on standard error): moves the cursor to column 1 of the
  // first row below every cell drawn. Where the terminal or console has no
  // such row, its rows scroll up by one first. An output that is no terminal
  // or console gets nothing. Nothing is drawn after it. A POSIX terminal
  // gets this at its end anyway, for the shell's prompt; a Windows console
  // only through this call, since its command prompt begins a new line of
  // its own.
  virtual void MoveBelowScreen() = 0;
};

// Sets the console up for the run (no echo, no line editing); destroying it
// puts the console back as it was, leaving the drawn screen as it is.
std::unique_ptr<SystemConsole> OpenSystemConsole();

}  // namespace zvsw
