// The keyboard break (Ctrl+C): a signal handler only sets a flag, which the run
// tests at fixed points: at its start, before each text written to the screen
// and each time a key is taken.
#pragma once

namespace zvsw {

// Thrown by CheckBreak when the flag is set; caught by RunSequence.
struct BreakRequest {};

// Installs the SIGINT handler (with SA_RESTART, so no system call fails because of it).
void InstallBreakHandler();

bool BreakRequested();
void SetBreakRequested(bool requested);

// Throws BreakRequest when a break has been requested.
void CheckBreak();

}  // namespace zvsw
