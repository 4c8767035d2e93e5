// Receives the keyboard break from the platform and sets the break flag.
#pragma once

namespace zvsw {

// POSIX: a SIGINT handler (with SA_RESTART, so no system call fails because
// of it). Windows: a console control handler for Ctrl+C and Ctrl+Break.
void InstallBreakHandler();

}  // namespace zvsw
