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

void OutputFile::CreateOrTruncate(const char* name, const FileIdentity& apart_from) {
  // A file that must not be written (the configuration, linked under this
  // name) is refused before it is opened for writing. A look without any
  // access shares with every other program.
  if (apart_from.known) {
    const HANDLE other = ::CreateFileA(name, FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (other != INVALID_HANDLE_VALUE) {
      const bool same =
          apart_from.SameFile(IdentityOfOpenFile(reinterpret_cast<std::intptr_t>(other)));
      ::CloseHandle(other);
      if (same) throw SameFileRefused();
    }
  }
  // While the header is being written others may look at it (a viewer, an
  // editor that reloads it), but no other program may write to it: a
  // program that holds it open for writing, or open without sharing it at
  // all, makes the open fail with a sharing violation ("locked by another
  // program") and the file stays as it is. An existing file is opened and
  // then emptied in place, so that it keeps its attributes: asked to create
  // it anew, the system would refuse a hidden or system file. A read-only
  // file is refused with "access denied" and left untouched.
  HANDLE handle = ::CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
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
  // Only a file on a disk has a length to cut.
  if (::GetFileType(handle) == FILE_TYPE_DISK && !::SetEndOfFile(handle)) {
    RaiseSystemError(::GetLastError());
  }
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

bool OutputFile::CutTo(std::uint64_t length) {
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(length);
  const HANDLE handle = AsHandle(handle_);
  return ::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN) && ::SetEndOfFile(handle);
}

void OutputFile::Close() {
  HANDLE handle = AsHandle(handle_);
  handle_ = -1;
  // The handle is released even when the close reports an error, so it is not retried.
  if (handle != INVALID_HANDLE_VALUE && !::CloseHandle(handle)) RaiseSystemError(::GetLastError());
}

}  // namespace zvsw
