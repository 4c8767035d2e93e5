/*
 * Writes UTF-8 text to standard output or standard error, and tells whether that stream is a
 * console and how wide it is. WriteText looks the handle up on each call, then takes one of two
 * paths: a console gets UTF-16, any other output the bytes as they are. Both paths loop over
 * partial writes and give up silently when a write fails.
 */
#include <windows.h>

#include <algorithm>
#include <string>

#include "console/standard_stream.h"

namespace zvsw {
namespace {

HANDLE Handle(StandardStream stream) {
  return GetStdHandle(stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// The text as UTF-16 for the console, each line end as CR LF.
std::wstring ForConsole(std::string_view utf8_text) {
  std::string text;
  for (char byte : utf8_text) {
    if (byte == '\n') text.push_back('\r');
    text.push_back(byte);
  }
  // This first call only measures. Empty text gives 0, so the second call is skipped and the
  // result stays empty.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
  }
  return wide;
}

}  // namespace

bool ShowsOnTerminal(StandardStream stream) {
  return IsConsole(Handle(stream));
}

int TerminalColumns(StandardStream stream) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  // 0 stands for an unknown width, for which MessageWidth falls back to its widest row.
  if (!GetConsoleScreenBufferInfo(Handle(stream), &info)) return 0;
  return info.dwSize.X;
}

void WriteText(StandardStream stream, std::string_view utf8_text) {
  const HANDLE handle = Handle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  if (IsConsole(handle)) {
    const std::wstring wide = ForConsole(utf8_text);
    std::size_t done = 0;
    while (done < wide.size()) {
      DWORD written = 0;
      const DWORD length = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      // A call that succeeds but writes nothing must end the loop too, or it would repeat for
      // ever.
      if (!WriteConsoleW(handle, wide.data() + done, length, &written, nullptr) || written == 0) {
        return;
      }
      done += written;
    }
    return;
  }
  // A file or a pipe gets the UTF-8 bytes, the same as from the POSIX build.
  std::size_t done = 0;
  while (done < utf8_text.size()) {
    DWORD written = 0;
    const DWORD length =
        static_cast<DWORD>(std::min<std::size_t>(utf8_text.size() - done, 1 << 20));
    if (!WriteFile(handle, utf8_text.data() + done, length, &written, nullptr) || written == 0) {
      return;
    }
    done += written;
  }
}

}  // namespace zvsw
