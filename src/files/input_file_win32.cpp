#include <windows.h>

#include <algorithm>

#include "files/error_code.h"
#include "files/input_file.h"
#include "ground/break_event.h"
#include "ground/break_flag.h"
#include "ground/check_point.h"

namespace zvsw {
namespace {

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// The end of the data: of a file, or of a pipe whose writer has gone.
bool IsEnd(DWORD error) {
  return error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE;
}

// An event for one overlapped read, closed with the object.
class ReadEvent {
 public:
  ReadEvent() : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (event_ == nullptr) RaiseSystemError(::GetLastError());
  }
  ~ReadEvent() { ::CloseHandle(event_); }
  ReadEvent(const ReadEvent&) = delete;
  ReadEvent& operator=(const ReadEvent&) = delete;
  HANDLE get() const { return event_; }

 private:
  HANDLE event_;
};

}  // namespace

InputFile::~InputFile() {
  Close();
}

void InputFile::Open(const char* name) {
  // Other programs may read the file while we do, but none may change it
  // under us: an editor holding it open for writing makes the open fail
  // (a sharing violation, "locked by another program") rather than let us
  // read a half-saved configuration. A directory of that name is refused
  // with "access denied", since no backup-semantics flag is given. Reads
  // are overlapped, so that a break ends a wait for data; the open itself,
  // which may wait for a network share, is cancelled by a break.
  HANDLE handle;
  {
    BreakableCall call;
    PassCheckPoint();
    handle = ::CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OVERLAPPED,
                           nullptr);
  }
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    CheckBreak();  // the open was cancelled by a break
    RaiseSystemError(error);
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  offset_ = 0;
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  // One request takes at most what a DWORD counts; the caller asks again.
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
  const HANDLE file = AsHandle(handle_);
  for (;;) {
    PassCheckPoint();
    ReadEvent done;
    OVERLAPPED request{};
    request.Offset = static_cast<DWORD>(offset_);
    request.OffsetHigh = static_cast<DWORD>(offset_ >> 32);
    request.hEvent = done.get();
    if (!::ReadFile(file, buffer, wanted, nullptr, &request)) {
      const DWORD error = ::GetLastError();
      if (IsEnd(error)) return 0;
      if (error != ERROR_IO_PENDING) RaiseSystemError(error);
      // The data, or a break, whichever comes first; a break cancels the read.
      const HANDLE waited[2] = {done.get(), static_cast<HANDLE>(BreakEvent())};
      const DWORD count = waited[1] != nullptr ? 2 : 1;
      if (::WaitForMultipleObjects(count, waited, FALSE, INFINITE) != WAIT_OBJECT_0) {
        ::CancelIoEx(file, &request);
      }
    }
    DWORD got = 0;
    if (!::GetOverlappedResult(file, &request, &got, TRUE)) {
      const DWORD error = ::GetLastError();
      if (IsEnd(error)) return 0;
      // Cancelled by a break: the check point ends the read.
      if (error == ERROR_OPERATION_ABORTED) continue;
      RaiseSystemError(error);
    }
    offset_ += got;
    return got;
  }
}

FileIdentity InputFile::Identity() const {
  return IdentityOfOpenFile(handle_);
}

void InputFile::Close() {
  HANDLE handle = AsHandle(handle_);
  handle_ = -1;
  if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
}

}  // namespace zvsw
