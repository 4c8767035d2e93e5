/*
 * Reads and writes the console this program is attached to, and runs the tool as a child on it.
 * Cell reads, the cursor and fills go through the output handle and are counted from the visible
 * window's top-left corner, fetched afresh on each call, so a scrolled buffer does not shift the
 * results. Input records are built by the free functions and queued through the input handle. A
 * ToolProcess borrows both handles only while it is constructed, and the child inherits them as
 * its standard handles. Console calls that fail mostly surface as std::runtime_error.
 */
#include "windows/console_session_win32.h"

#include <stdexcept>

#include "support/deadline.h"

namespace zvsw::testing {
namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;

HANDLE OpenConsole(const wchar_t* name) {
  // The TRUE makes the handle inheritable; without it a child could not use it as a standard
  // handle.
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE handle =
      CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inheritable, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("no console to test on");
  return handle;
}

// The built tool lies beside this test program.
std::filesystem::path ToolPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A path that does not fit is cut and the buffer size returned, so a length of MAX_PATH means a
  // truncated name.
  if (length == 0 || length == MAX_PATH) throw std::runtime_error("no module file name");
  return std::filesystem::path(path).parent_path() / L"zvsw.exe";
}

}  // namespace

ConsoleHandles::ConsoleHandles()
    : input_(OpenConsole(L"CONIN$")), output_(OpenConsole(L"CONOUT$")) {}

ConsoleHandles::~ConsoleHandles() {
  CloseHandle(input_);
  CloseHandle(output_);
}

std::vector<CHAR_INFO> ReadCells(HANDLE output, SMALL_RECT region) {
  // Right and Bottom are inclusive: columns 0 to 79 give 79 - 0 + 1 = 80 cells.
  const COORD size{static_cast<SHORT>(region.Right - region.Left + 1),
                   static_cast<SHORT>(region.Bottom - region.Top + 1)};
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(size.X) * size.Y);
  // ReadConsoleOutputW overwrites `region` with the rectangle it really read. Keeping the request
  // shows when the buffer ended early, which would leave blank-initialised cells at the end of the
  // result.
  const SMALL_RECT wanted = region;
  if (!ReadConsoleOutputW(output, cells.data(), size, COORD{0, 0}, &region) ||
      region.Right != wanted.Right || region.Bottom != wanted.Bottom) {
    throw std::runtime_error("cannot read the screen buffer");
  }
  return cells;
}

std::vector<CHAR_INFO> ConsoleHandles::Screen() const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) throw std::runtime_error("no screen buffer");
  return ReadCells(output_, SMALL_RECT{info.srWindow.Left, info.srWindow.Top,
                                       static_cast<SHORT>(info.srWindow.Left + kColumns - 1),
                                       static_cast<SHORT>(info.srWindow.Top + kRows - 1)});
}

std::pair<int, int> ConsoleHandles::Cursor() const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) throw std::runtime_error("no screen buffer");
  // Buffer coordinates start at 0. With the window's top at buffer row 5, a cursor at Y 7 is
  // reported as row 3.
  return {info.dwCursorPosition.Y - info.srWindow.Top + 1,
          info.dwCursorPosition.X - info.srWindow.Left + 1};
}

bool ConsoleHandles::ShowsText(const std::string& text) const {
  const std::vector<CHAR_INFO> cells = Screen();
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    for (int column = 0; column < kColumns; ++column) {
      const WCHAR character = cells[row * kColumns + column].Char.UnicodeChar;
      // One char per cell keeps columns aligned; anything beyond ASCII becomes '?'. Each row is
      // searched alone, so text wrapped onto the next row is not found.
      line.push_back(character < 0x80 ? static_cast<char>(character) : '?');
    }
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void ConsoleHandles::Fill(wchar_t character, WORD attribute) const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) throw std::runtime_error("no screen buffer");
  for (int row = 0; row < kRows; ++row) {
    // Filled row by row, because a single long fill would run on into buffer columns outside the
    // window if the buffer is wider.
    const COORD at{info.srWindow.Left, static_cast<SHORT>(info.srWindow.Top + row)};
    DWORD done = 0;
    FillConsoleOutputCharacterW(output_, character, kColumns, at, &done);
    FillConsoleOutputAttribute(output_, attribute, kColumns, at, &done);
  }
}

std::vector<INPUT_RECORD> ConsoleHandles::PendingInput() const {
  DWORD count = 0;
  if (!GetNumberOfConsoleInputEvents(input_, &count)) throw std::runtime_error("no console input");
  std::vector<INPUT_RECORD> records(count);
  if (count > 0 && !PeekConsoleInputW(input_, records.data(), count, &count)) {
    throw std::runtime_error("cannot look at the console input");
  }
  // The peek stores in `count` how many records it copied, which may be fewer than were announced.
  records.resize(count);
  return records;
}

void ConsoleHandles::QueueInput(const std::vector<INPUT_RECORD>& records) const {
  DWORD written = 0;
  if (!WriteConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &written) ||
      written != records.size()) {
    throw std::runtime_error("cannot queue console input");
  }
}

// Describes one transition only: a full keystroke takes two records, one with `down` true and one
// with it false.
INPUT_RECORD KeyRecord(bool down, WORD virtual_key, wchar_t character) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  record.Event.KeyEvent.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(virtual_key, 0));
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  return record;
}

INPUT_RECORD MouseRecord() {
  INPUT_RECORD record{};
  record.EventType = MOUSE_EVENT;
  record.Event.MouseEvent.dwMousePosition = COORD{10, 10};
  record.Event.MouseEvent.dwButtonState = FROM_LEFT_1ST_BUTTON_PRESSED;
  return record;
}

INPUT_RECORD FocusRecord() {
  INPUT_RECORD record{};
  record.EventType = FOCUS_EVENT;
  record.Event.FocusEvent.bSetFocus = TRUE;
  return record;
}

INPUT_RECORD MenuRecord() {
  INPUT_RECORD record{};
  record.EventType = MENU_EVENT;
  record.Event.MenuEvent.dwCommandId = 1;
  return record;
}

INPUT_RECORD BufferSizeRecord() {
  INPUT_RECORD record{};
  record.EventType = WINDOW_BUFFER_SIZE_EVENT;
  record.Event.WindowBufferSizeEvent.dwSize = COORD{kColumns, kRows};
  return record;
}

ToolProcess::ToolProcess(const ConsoleHandles& console, const std::filesystem::path& directory,
                         DWORD flags, HANDLE input) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input != nullptr ? input : console.input();
  startup.hStdOutput = console.output();
  startup.hStdError = console.output();
  // Quoted so that a path with blanks stays one argument. It is a local, mutable string because
  // CreateProcessW may write into the command line.
  std::wstring command_line = L"\"" + ToolPath().wstring() + L"\"";
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, flags, nullptr,
                      directory.c_str(), &startup, &process_)) {
    // The destructor does not run after this throw, and there are no process handles to close
    // then.
    throw std::runtime_error("cannot start the tool");
  }
}

ToolProcess::~ToolProcess() {
  // A timeout of 0 only polls, so a child that has already ended is not terminated.
  if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 99);
    // Bounded: a test that failed must not hang on a child wine cannot end.
    WaitForSingleObject(process_.hProcess,
                        static_cast<DWORD>(Deadline(std::chrono::milliseconds(30000)).count()));
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

std::optional<DWORD> ToolProcess::WaitForExit(std::chrono::milliseconds timeout) {
  // Running out of time leaves the child untouched, so a test can check that it still waits and
  // call this again later.
  if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) !=
      WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

}  // namespace zvsw::testing
