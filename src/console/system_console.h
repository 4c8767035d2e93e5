// The console this process runs on: the terminal (or the files and pipes)
// of standard input and output on POSIX, the Windows console on Windows.
#pragma once

#include <memory>

#include "console/text_console.h"

namespace zvsw {

// Sets the console up for the run (no echo, no line editing); destroying it
// puts the console back as it was, leaving the drawn screen as it is.
std::unique_ptr<TextConsole> OpenSystemConsole();

}  // namespace zvsw
