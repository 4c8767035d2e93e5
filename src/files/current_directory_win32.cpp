#include <windows.h>

#include <string>

#include "files/current_directory.h"

namespace zvsw {

std::string CurrentDirectory() {
  // The length asked for first includes the terminating null; the directory
  // may change between the two calls, so the copy is checked to fit.
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return {};
  std::wstring wide(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, wide.data());
  if (length == 0 || length >= needed) return {};
  wide.resize(length);
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string path(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), path.data(), size,
                      nullptr, nullptr);
  return path;
}

}  // namespace zvsw
