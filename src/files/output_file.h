// A file of the current directory written front to back, each write handed
// straight to the file system.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zvsw {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // closes the file if still open, ignoring failures

  // Creates the file, or opens an existing one for writing only and cuts it
  // to length zero. Raises RunError with the file system's code, never 53:
  // a missing directory on the way is 76.
  void CreateOrTruncate(const char* name);

  // One write request; returns how many bytes the file system accepted.
  // Raises RunError when the request is refused.
  std::size_t Write(const char* bytes, std::size_t length);

  // Closes the file; raises RunError with the code of a failed close. The
  // file counts as closed afterwards either way.
  void Close();

  bool is_open() const { return handle_ != -1; }

 private:
  std::intptr_t handle_ = -1;  // a descriptor, or a Windows handle
};

}  // namespace zvsw
