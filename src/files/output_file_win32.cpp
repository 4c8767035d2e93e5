#include <windows.h>

#include <algorithm>

#include "files/error_code.h"
#include "files/output_file.h"
#include "ground/run_error.h"

namespace zvsw {
namespace {

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

OutputFile::~OutputFile() {
  if (handle_ != -1) ::CloseHandle(AsHandle(handle_));
}

void OutputFile::CreateOrTruncate(const char* name) {
  // While the header is being written others may look at it (a viewer, an
  // editor that reloads it), but no other program may write to it: a
  // program that holds it open for writing, or open without sharing it at
  // all, makes the open fail with a sharing violation ("locked by another
  // program") and the file stays as it is. CREATE_ALWAYS empties an existing
  // file in the same request; a read-only file is refused with "access
  // denied" and left untouched.
  HANDLE handle = ::CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // The file is created when missing, so "not found" can only mean a
    // missing directory on the way; that must never read as a missing
    // configuration file.
    if (error == ERROR_FILE_NOT_FOUND) throw RunError(kPathNotFound);
    RaiseSystemError(error);
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
}

std::size_t OutputFile::Write(const char* bytes, std::size_t length) {
  // A request larger than a DWORD counts is cut to that size; the caller
  // sees fewer bytes accepted than given.
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(length, MAXDWORD));
  DWORD written = 0;
  if (!::WriteFile(AsHandle(handle_), bytes, wanted, &written, nullptr)) {
    RaiseSystemError(::GetLastError());
  }
  return written;
}

void OutputFile::Close() {
  HANDLE handle = AsHandle(handle_);
  handle_ = -1;
  // The handle is released even when the close reports an error, so it is not retried.
  if (handle != INVALID_HANDLE_VALUE && !::CloseHandle(handle)) RaiseSystemError(::GetLastError());
}

}  // namespace zvsw
