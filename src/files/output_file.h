// A file of the current directory written front to back, each write handed
// straight to the file system.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/file_identity.h"
#include "ground/run_error.h"

namespace zvsw {

// The RunError 75 of a file refused because it is the one it must stay apart
// from, so that the run can tell this refusal from the file system's own.
class SameFileRefused : public RunError {
 public:
  SameFileRefused() : RunError(kAccessDenied) {}
};

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // closes the file if still open, ignoring failures

  // Creates the file, or opens an existing one for writing only and cuts it
  // to length zero in place (on Windows it keeps its attributes, hidden or
  // system among them). Raises RunError with the file system's code, never
  // 53: a missing directory on the way is 76. When the file is `apart_from`
  // (another name or a link of it), raises SameFileRefused (75) and leaves
  // it as it is.
  void CreateOrTruncate(const char* name, const FileIdentity& apart_from = {});

  // One write request; returns how many bytes the file system accepted.
  // Raises RunError when the request is refused.
  std::size_t Write(const char* bytes, std::size_t length);

  // Cuts the file back to `length` bytes, before the file is closed; false
  // when the file system refuses (or the file has no length, as a device).
  bool CutTo(std::uint64_t length);

  // Closes the file; raises RunError with the code of a failed close. The
  // file counts as closed afterwards either way.
  void Close();

  bool is_open() const { return handle_ != -1; }

 private:
  std::intptr_t handle_ = -1;  // a descriptor, or a Windows handle
};

}  // namespace zvsw
