// zvsw: converts ZORVIK.CFG in the current directory into the header ZVDAT.MH.
// Arguments are ignored.
#include "console/terminal_console.h"
#include "run/break_request.h"
#include "run/run_sequence.h"

int main() {
  zvsw::InstallBreakHandler();
  zvsw::TerminalConsole console(0, 1);
  int status = zvsw::RunSequence(console);
  console.Restore();
  return status;
}
