#include "console/own_window.h"

namespace zvsw {

// A terminal window belongs to the terminal emulator or the shell and stays
// when the tool ends: nothing is held.
bool HasOwnConsoleWindow() {
  return false;
}

void HoldOwnConsoleWindow() {}

}  // namespace zvsw
