// The keyboard break (Ctrl+C, Ctrl+Break): the platform's handler only sets a
// flag, which the run tests with CheckBreak and at the check points of the
// configuration's reading (ground/check_point.h).
#pragma once

namespace zvsw {

// Thrown by CheckBreak when the flag is set; caught by RunSequence.
struct BreakRequest {};

// Safe to call from a signal handler and from another thread.
bool BreakRequested();
void SetBreakRequested(bool requested);

// Throws BreakRequest when a break has been requested.
void CheckBreak();

}  // namespace zvsw
