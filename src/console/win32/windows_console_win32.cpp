#include <windows.h>

#include <algorithm>
#include <vector>

#include "console/win32/key_press.h"
#include "console/win32/restore_on_close.h"
#include "console/win32/windows_console.h"
#include "ground/break_event.h"
#include "ground/break_flag.h"
#include "ground/cp437.h"

namespace zvsw {
namespace {

// Input mode bits the run turns off: echo and line editing, and the
// terminal sequences that would split a function key into several events.
constexpr DWORD kInputModeOff =
    ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;

// The palette numbers blue 1, green 2, red 4, bright 8, as the console's
// attribute bits do; the background sits in the upper four bits.
WORD Attribute(int foreground, int background) {
  return static_cast<WORD>((foreground & 0x0F) | ((background & 0x0F) << 4));
}

}  // namespace

WindowsConsole::WindowsConsole(HANDLE input, HANDLE output) : output_(output), input_(input) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  output_is_console_ = GetConsoleScreenBufferInfo(output_, &info) != 0;
  if (output_is_console_) {
    origin_ = {info.srWindow.Left, info.srWindow.Top};
    buffer_size_ = info.dwSize;
    // A window larger than 80x25 is cleared whole, as a terminal's erase
    // clears all of it.
    cleared_end_.X = static_cast<SHORT>(std::min<int>(
        buffer_size_.X, std::max(origin_.X + kScreenColumns, info.srWindow.Right + 1)));
    cleared_end_.Y = static_cast<SHORT>(
        std::min<int>(buffer_size_.Y, std::max(origin_.Y + kScreenRows, info.srWindow.Bottom + 1)));
  }

  DWORD mode = 0;
  input_is_console_ = GetConsoleMode(input_, &mode) != 0;
  if (input_is_console_) {
    saved_input_mode_ = mode;
    InstallRestoreOnClose(input_, saved_input_mode_);
    SetConsoleMode(input_, (mode & ~kInputModeOff) | ENABLE_PROCESSED_INPUT);
  } else {
    bytes_ = std::make_unique<ByteReader>(input_);
  }
}

WindowsConsole::~WindowsConsole() {
  Restore();
}

void WindowsConsole::Restore() {
  if (restored_) return;
  restored_ = true;
  if (!output_is_console_) stream_.ResetColours();
  ShowOutput();
  if (input_is_console_) {
    SetConsoleMode(input_, saved_input_mode_);
    RemoveRestoreOnClose();
  }
}

void WindowsConsole::ClearScreen() {
  row_ = 1;
  column_ = 1;
  cursor_moved_ = true;
  last_drawn_row_ = 0;
  if (!output_is_console_) {
    stream_.ClearScreen();
    return;
  }
  const DWORD width = static_cast<DWORD>(cleared_end_.X - origin_.X);
  for (SHORT y = origin_.Y; y < cleared_end_.Y; ++y) {
    DWORD done = 0;
    FillConsoleOutputCharacterW(output_, L' ', width, COORD{origin_.X, y}, &done);
    FillConsoleOutputAttribute(output_, attribute_, width, COORD{origin_.X, y}, &done);
  }
}

void WindowsConsole::SetCursor(int row, int column) {
  row_ = std::clamp(row, 1, kScreenRows);
  column_ = std::clamp(column, 1, kScreenColumns);
  cursor_moved_ = true;
  if (!output_is_console_) stream_.SetCursor(row, column);
}

void WindowsConsole::SetColour(int foreground, int background) {
  attribute_ = Attribute(foreground, background);
  if (!output_is_console_) stream_.SetColour(foreground, background);
}

void WindowsConsole::WriteText(std::string_view bytes) {
  const int first_column = column_;
  column_ += static_cast<int>(bytes.size());
  cursor_moved_ = true;
  if (!output_is_console_) {
    stream_.WriteText(bytes);
    if (stream_.Full()) WriteOutPending();
    return;
  }
  // Each byte is a code page 437 glyph, put into its cell as the Unicode
  // character that shows it: the console's code page plays no part.
  const int x = origin_.X + first_column - 1;
  const int y = origin_.Y + row_ - 1;
  const int room = std::min(kScreenColumns - first_column + 1, buffer_size_.X - x);
  const int count = std::min(static_cast<int>(bytes.size()), room);
  if (count <= 0 || y >= buffer_size_.Y) return;
  last_drawn_row_ = std::max(last_drawn_row_, row_);
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    cells[i].Char.UnicodeChar =
        static_cast<WCHAR>(Cp437ToUnicode(static_cast<unsigned char>(bytes[i])));
    cells[i].Attributes = attribute_;
  }
  SMALL_RECT region{static_cast<SHORT>(x), static_cast<SHORT>(y), static_cast<SHORT>(x + count - 1),
                    static_cast<SHORT>(y)};
  WriteConsoleOutputW(output_, cells.data(), COORD{static_cast<SHORT>(count), 1}, COORD{0, 0},
                      &region);
}

void WindowsConsole::NewLine() {
  row_ = std::min(row_ + 1, kScreenRows);
  column_ = 1;
  cursor_moved_ = true;
  if (!output_is_console_) stream_.NewLine();
}

void WindowsConsole::Update() {
  ShowOutput();
}

void WindowsConsole::ShowOutput() {
  if (!output_is_console_) {
    WriteOutPending();
    return;
  }
  if (!cursor_moved_) return;
  cursor_moved_ = false;
  // After a text that ends in the last column the cursor stays on that
  // column, as a terminal's does.
  const int x = std::min(origin_.X + std::min(column_, kScreenColumns) - 1, buffer_size_.X - 1);
  const int y = std::min(origin_.Y + row_ - 1, buffer_size_.Y - 1);
  SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)});
}

void WindowsConsole::WriteOutPending() {
  const std::string& bytes = stream_.pending();
  std::size_t done = 0;
  while (!output_gone_ && done < bytes.size()) {
    DWORD written = 0;
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    // The output is gone (a closed pipe): nothing more can be shown anywhere,
    // and the run goes on without it.
    if (!WriteFile(output_, bytes.data() + done, length, &written, nullptr) || written == 0) {
      output_gone_ = true;
    }
    done += written;
  }
  stream_.ClearPending();
}

KeyStatus WindowsConsole::TakeKey() {
  ShowOutput();
  if (!input_is_console_) {
    switch (bytes_->Take()) {
      case ByteReader::Result::kByte:
        return KeyStatus::kTaken;
      case ByteReader::Result::kPending:
        return KeyStatus::kNone;
      case ByteReader::Result::kEnd:
        return KeyStatus::kClosed;
    }
  }
  // Records are looked at and removed one at a time, so that whatever
  // follows the key taken stays in the input for the shell.
  for (;;) {
    INPUT_RECORD record;
    DWORD count = 0;
    if (!PeekConsoleInputW(input_, &record, 1, &count)) return KeyStatus::kClosed;
    if (count == 0) return KeyStatus::kNone;
    if (!ReadConsoleInputW(input_, &record, 1, &count) || count == 0) return KeyStatus::kClosed;
    if (IsKeyPress(record)) return KeyStatus::kTaken;
  }
}

bool WindowsConsole::AwaitInput() {
  ShowOutput();
  HANDLE waited[2];
  DWORD count = 0;
  if (input_is_console_) {
    waited[count++] = input_;
  } else {
    // TakeKey has started a read: wait for it to finish.
    const HANDLE finished = bytes_->finished_event();
    if (finished == nullptr) return !bytes_->ended();
    waited[count++] = finished;
  }
  // The break event stays set while a break is requested: one that came
  // before the wait ends it as well as one that comes during it.
  const HANDLE wake = static_cast<HANDLE>(BreakEvent());
  if (wake != nullptr) waited[count++] = wake;
  const DWORD result = WaitForMultipleObjects(count, waited, FALSE, INFINITE);
  return result >= WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + count;
}

void WindowsConsole::MoveBelowScreen() {
  if (!output_is_console_) return;
  row_ = last_drawn_row_ + 1;
  column_ = 1;
  cursor_moved_ = false;
  const int y = origin_.Y + row_ - 1;
  if (y < buffer_size_.Y) {
    SetConsoleCursorPosition(output_, COORD{origin_.X, static_cast<SHORT>(y)});
    return;
  }
  // The buffer has no row below the screen: a line feed on its last row
  // scrolls one in.
  SetConsoleCursorPosition(output_, COORD{origin_.X, static_cast<SHORT>(buffer_size_.Y - 1)});
  DWORD written = 0;
  WriteConsoleW(output_, L"\n", 1, &written, nullptr);
}

void WindowsConsole::DiscardInput() {
  if (input_is_console_) FlushConsoleInputBuffer(input_);
}

}  // namespace zvsw
