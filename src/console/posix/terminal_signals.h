// The signals that concern the terminal while the console holds it. Their
// handlers make async-signal-safe calls only, and touch the terminal only
// while the process is in its foreground (in the background the terminal is
// the job's in front, and a change would stop the process):
// - SIGTERM, SIGHUP, SIGQUIT put the terminal's saved modes and its default
//   colours back, then end the process as the signal would have.
// - SIGTSTP (Ctrl+Z) puts them back in the same way, then stops the process
//   as its default action would. When the process goes on, and on every
//   SIGCONT, the console's modes are set again and the screen is marked stale.
// - SIGWINCH marks the screen stale.
// - SIGPIPE is ignored: output that goes away is a failed write, not an end.
// A stale screen is drawn again by the console at the run's next check point,
// which the handlers ask for (ground/check_point.h).
#pragma once

#include <signal.h>
#include <termios.h>

namespace zvsw {

struct TerminalHold {
  int terminal_fd = -1;     // the descriptor whose modes were changed, or -1 when none were
  termios saved_modes{};    // its modes before
  termios console_modes{};  // the modes the console works in
  int output_fd = -1;       // receives the colour reset
  // Stops, continues and resizes are handled only with a terminal on either
  // side, and only on a terminal are the colours reset at a stop.
  bool output_is_terminal = false;
  bool job_control = false;
};

// A signal that is ignored when this is called stays ignored (SIGCONT and
// SIGWINCH, which end nothing, are always taken).
void InstallTerminalSignals(const TerminalHold& hold);

// From now on no handler sets the console's modes again; called before the
// saved modes are put back for good.
void ReleaseTerminal();

// Gives every signal back the handling it had before InstallTerminalSignals.
void RemoveTerminalSignals();

// Whether the terminal may no longer show what was drawn, since a stop, a
// continue or a resize. TakeScreenStale also clears the mark.
bool ScreenStale();
bool TakeScreenStale();

// The signals a wait for input wakes for: the break (SIGINT) and those that
// mark the screen stale.
sigset_t WakingSignals();

}  // namespace zvsw
