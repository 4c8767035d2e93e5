// The run error codes of failures that the operating system reports for a
// file operation: an errno value on POSIX, a GetLastError value on Windows.
#pragma once

namespace zvsw {

int CodeForSystemError(unsigned long error);

// Raises the RunError for a system error.
[[noreturn]] void RaiseSystemError(unsigned long error);

}  // namespace zvsw
