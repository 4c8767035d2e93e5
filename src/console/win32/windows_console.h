// The text console on Windows: cells go straight into the console screen
// buffer with their attribute bytes, keys come as the console's key events.
// Works as well when standard input or output is not a console (files,
// pipes, NUL).
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

#include "console/system_console.h"
#include "console/terminal_output.h"
#include "console/win32/byte_reader.h"

namespace zvsw {

class WindowsConsole final : public SystemConsole {
 public:
  // Takes keys from `input` and draws on `output`; neither is closed.
  //
  // An output console gets the screen in the 80x25 cells from the top-left
  // cell of its window; its text attribute, modes and code page are left
  // alone. Any other output gets the bytes a terminal understands, the same
  // as on POSIX.
  //
  // An input console loses echo and line input and keeps (or gets)
  // processed input, so that Ctrl+C and Ctrl+Break come as control events;
  // its mode is saved first, and keys already waiting are kept. Any other
  // input gives one key per byte until it ends.
  WindowsConsole(HANDLE input, HANDLE output);
  ~WindowsConsole() override;

  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  // Shows the cursor where the screen has it, writes out what is still
  // pending (with the colours reset) and gives the input console its saved
  // mode back. Only the first call does anything.
  void Restore();

  void ClearScreen() override;
  void SetCursor(int row, int column) override;
  void SetColour(int foreground, int background) override;
  void WriteText(std::string_view bytes) override;
  void NewLine() override;
  void Update() override;

  KeyStatus TakeKey() override;
  bool AwaitInput() override;
  void DiscardInput() override;

  void MoveBelowScreen() override;

 private:
  // Brings the output up to date: the console's cursor, or the pending bytes.
  void ShowOutput();
  void WriteOutPending();

  HANDLE output_;
  bool output_is_console_ = false;
  COORD origin_{};       // the buffer cell of row 1, column 1
  COORD buffer_size_{};  // nothing is drawn outside the buffer
  COORD cleared_end_{};  // one past the last column and row that ClearScreen erases
  WORD attribute_ = 0x07;
  int row_ = 1;
  int column_ = 1;  // 81 after a text that ends in column 80
  bool cursor_moved_ = false;
  int last_drawn_row_ = 0;    // the lowest row a text was put into since the clear; 0 for none
  TerminalOutput stream_;     // the output when it is not a console
  bool output_gone_ = false;  // a write to it failed: nothing more is written

  HANDLE input_;
  bool input_is_console_ = false;
  DWORD saved_input_mode_ = 0;
  std::unique_ptr<ByteReader> bytes_;  // the input when it is not a console

  bool restored_ = false;
};

}  // namespace zvsw
