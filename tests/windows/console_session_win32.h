// Test support inside wine or Windows: the console this test program runs
// on, read back cell by cell, with key records put into its input, and the
// built tool started as a child on it.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/deadline.h"

namespace zvsw::testing {

// The console's input and screen buffer, opened by name so that they are
// the console's whatever standard input and output are.
class ConsoleHandles {
 public:
  ConsoleHandles();
  ~ConsoleHandles();
  ConsoleHandles(const ConsoleHandles&) = delete;
  ConsoleHandles& operator=(const ConsoleHandles&) = delete;

  // Both are inheritable, for a child that is to use this console.
  HANDLE input() const { return input_; }
  HANDLE output() const { return output_; }

  // The 80x25 cells from the top-left cell of the window, row by row.
  std::vector<CHAR_INFO> Screen() const;
  // The cursor as {row, column}, 1-based, counted from the window's top-left.
  std::pair<int, int> Cursor() const;
  // True once a row of the window shows the text (ASCII).
  bool ShowsText(const std::string& text) const;
  // Fills the window with one character and attribute.
  void Fill(wchar_t character, WORD attribute) const;

  // Every record waiting in the input, left in place.
  std::vector<INPUT_RECORD> PendingInput() const;
  void QueueInput(const std::vector<INPUT_RECORD>& records) const;

 private:
  HANDLE input_;
  HANDLE output_;
};

// The cells of a region of a screen buffer, row by row.
std::vector<CHAR_INFO> ReadCells(HANDLE output, SMALL_RECT region);

// Input records as a keyboard, mouse or window makes them.
INPUT_RECORD KeyRecord(bool down, WORD virtual_key, wchar_t character = 0);
INPUT_RECORD MouseRecord();
INPUT_RECORD FocusRecord();
INPUT_RECORD MenuRecord();
INPUT_RECORD BufferSizeRecord();

// The built tool, started as a child process on this console in a directory.
class ToolProcess {
 public:
  // `input` is the child's standard input (inheritable), the console's input
  // when null; its output is the console. `flags` go to CreateProcess.
  ToolProcess(const ConsoleHandles& console, const std::filesystem::path& directory,
              DWORD flags = 0, HANDLE input = nullptr);
  ~ToolProcess();  // ends the child if it still runs, and waits a while for it
  ToolProcess(const ToolProcess&) = delete;
  ToolProcess& operator=(const ToolProcess&) = delete;

  DWORD id() const { return process_.dwProcessId; }
  HANDLE handle() const { return process_.hProcess; }
  // The exit code, or nullopt when the child still runs after the timeout.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout);

 private:
  PROCESS_INFORMATION process_{};
};

}  // namespace zvsw::testing
