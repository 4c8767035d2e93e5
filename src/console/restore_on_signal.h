// Puts the terminal back when a signal ends the process while the console
// holds it: SIGTERM, SIGHUP and SIGQUIT get a handler that restores the
// terminal's saved modes and the default colours, then lets the signal end
// the process as it would have.
#pragma once

#include <termios.h>

namespace zvsw {

// terminal_fd is the descriptor whose modes were saved, or -1 when no modes
// were changed; output_fd receives the attribute reset. A signal that is
// ignored when this is called stays ignored.
void InstallRestoreOnSignal(int terminal_fd, const termios& saved_modes, int output_fd);

// Gives the signals back the handling they had before InstallRestoreOnSignal.
void RemoveRestoreOnSignal();

}  // namespace zvsw
