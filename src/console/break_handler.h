// Receives the keyboard break from the platform and sets the break flag.
#pragma once

namespace zvsw {

// POSIX: a SIGINT handler, installed without SA_RESTART: a system call that
// waits (the open or a read of the configuration, where the system lets a
// signal cut it short) returns, and the run passes a check point. Windows: a
// console control handler for Ctrl+C and Ctrl+Break, which sets the break
// event as well (ground/break_event.h).
void InstallBreakHandler();

}  // namespace zvsw
