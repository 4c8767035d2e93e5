#include <windows.h>

#include <algorithm>

#include "files/error_code.h"
#include "files/input_file.h"

namespace zvsw {
namespace {

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

InputFile::~InputFile() {
  Close();
}

void InputFile::Open(const char* name) {
  // Other programs may read the file while we do, but none may change it
  // under us: an editor holding it open for writing makes the open fail
  // (a sharing violation, "locked by another program") rather than let us
  // read a half-saved configuration. A directory of that name is refused
  // with "access denied", since no backup-semantics flag is given.
  HANDLE handle = ::CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) RaiseSystemError(::GetLastError());
  handle_ = reinterpret_cast<std::intptr_t>(handle);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  // One request takes at most what a DWORD counts; the caller asks again.
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
  DWORD got = 0;
  if (!::ReadFile(AsHandle(handle_), buffer, wanted, &got, nullptr)) {
    RaiseSystemError(::GetLastError());
  }
  return got;
}

void InputFile::Close() {
  HANDLE handle = AsHandle(handle_);
  handle_ = -1;
  if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
}

}  // namespace zvsw
