// zvsw: converts ZORVIK.CFG in the current directory into the header ZVDAT.MH.
// Arguments are ignored.
#include "console/break_handler.h"
#include "console/system_console.h"
#include "files/standard_descriptors.h"
#include "run/run_sequence.h"

int main() {
  zvsw::OpenClosedStandardDescriptors();
  zvsw::InstallBreakHandler();
  int status;
  {
    // Destroyed before the process ends: the console is put back.
    std::unique_ptr<zvsw::TextConsole> console = zvsw::OpenSystemConsole();
    status = zvsw::RunSequence(*console);
  }
  return status;
}
