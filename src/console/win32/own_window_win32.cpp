#include <windows.h>

#include "console/own_window.h"
#include "console/standard_stream.h"
#include "console/win32/key_press.h"
#include "ground/break_event.h"

namespace zvsw {
namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// Whether the console has a window on the screen. A console with none (made
// hidden by the program that started this one, or wine's console on a Unix
// terminal, which stays when the tool ends) holds nothing for anyone to
// read. user32.dll is loaded only for this question, so that a run from a
// command prompt loads no more than the kernel's DLLs; it is one of the
// system's known DLLs, always loaded from the system folder.
bool ConsoleWindowIsVisible() {
  const HWND window = GetConsoleWindow();
  if (window == nullptr) return false;
  const HMODULE user32 = LoadLibraryW(L"user32.dll");
  if (user32 == nullptr) return true;  // cannot tell: a new console's window shows
  using IsWindowVisibleFunction = BOOL(WINAPI*)(HWND);
  const auto is_visible = reinterpret_cast<IsWindowVisibleFunction>(
      reinterpret_cast<void*>(GetProcAddress(user32, "IsWindowVisible")));
  const bool visible = is_visible == nullptr || is_visible(window) != 0;
  FreeLibrary(user32);
  return visible;
}

}  // namespace

bool HasOwnConsoleWindow() {
  // Explorer, a shortcut or the Run dialog start a console program in a new
  // console, which then holds this process alone; cmd, PowerShell and a
  // batch file share theirs (two or more processes). The list's length is
  // all that is asked for; with no console it is 0.
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return false;
  return IsConsole(GetStdHandle(STD_INPUT_HANDLE)) && IsConsole(GetStdHandle(STD_ERROR_HANDLE)) &&
         ConsoleWindowIsVisible();
}

void HoldOwnConsoleWindow() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  // Keys typed while the run went on would end the wait before the message
  // could be read; no other program reads this console.
  FlushConsoleInputBuffer(input);
  WriteText(StandardStream::kError, "Weiter mit einer beliebigen Taste …");
  HANDLE waited[2] = {input, static_cast<HANDLE>(BreakEvent())};
  const DWORD count = waited[1] != nullptr ? 2 : 1;
  for (;;) {
    // Ctrl+C and Ctrl+Break reach the break handler, which sets the event.
    if (WaitForMultipleObjects(count, waited, FALSE, INFINITE) != WAIT_OBJECT_0) break;
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) break;
    if (IsKeyPress(record)) break;
  }
  WriteText(StandardStream::kError, "\n");
}

}  // namespace zvsw
