// The event that wakes the key wait on Windows when a break arrives: the
// console control handler runs on a thread of the system's, so setting the
// break flag alone would leave the wait asleep.
#pragma once

#include <windows.h>

namespace zvsw {

// An auto-reset event, signalled each time the handler has set the break flag;
// null until InstallBreakHandler has run.
HANDLE BreakWakeEvent();

}  // namespace zvsw
