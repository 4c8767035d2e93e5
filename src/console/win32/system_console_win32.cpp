/*
 * Opens the console on the process's standard input and output handles, which WindowsConsole uses
 * but does not close.
 */
#include <windows.h>

#include "console/system_console.h"
#include "console/win32/windows_console.h"

namespace zvsw {

std::unique_ptr<SystemConsole> OpenSystemConsole() {
  return std::make_unique<WindowsConsole>(GetStdHandle(STD_INPUT_HANDLE),
                                          GetStdHandle(STD_OUTPUT_HANDLE));
}

}  // namespace zvsw
