/*
 * Puts the system console on the process's own standard input and output.
 */
#include <unistd.h>

#include "console/posix/terminal_console.h"
#include "console/system_console.h"

namespace zvsw {

std::unique_ptr<SystemConsole> OpenSystemConsole() {
  return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace zvsw
