#include <windows.h>

#include <atomic>

#include "console/restore_on_close.h"

namespace zvsw {
namespace {

// Read by the handler on a thread of the system's.
std::atomic<HANDLE> restore_input{nullptr};
std::atomic<DWORD> restore_mode{0};
bool installed = false;

BOOL WINAPI OnControlEvent(DWORD event) {
  if (event != CTRL_CLOSE_EVENT && event != CTRL_LOGOFF_EVENT && event != CTRL_SHUTDOWN_EVENT) {
    return FALSE;
  }
  const HANDLE input = restore_input.load();
  if (input != nullptr) SetConsoleMode(input, restore_mode.load());
  // The next handler, at last the system's own, ends the process.
  return FALSE;
}

}  // namespace

void InstallRestoreOnClose(HANDLE input, DWORD saved_mode) {
  restore_mode.store(saved_mode);
  restore_input.store(input);
  if (!installed) installed = SetConsoleCtrlHandler(OnControlEvent, TRUE) != 0;
}

void RemoveRestoreOnClose() {
  if (installed) SetConsoleCtrlHandler(OnControlEvent, FALSE);
  installed = false;
  restore_input.store(nullptr);
}

}  // namespace zvsw
