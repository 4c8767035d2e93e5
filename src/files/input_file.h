// Files read front to back: the interface the configuration reader reads
// through, and the file of the current directory that stands behind it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/file_identity.h"

namespace zvsw {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to size bytes into buffer and returns how many were read; 0
  // only at the end of the data. Raises RunError when the read fails.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// A file open for sequential reading; closed by the destructor at the latest.
//
// Opening and reading pass the run's check points (ground/check_point.h):
// before each read, and whenever a wait for the file is cut short by a
// signal (POSIX) or a break (Windows). A break request ends a blocked open or
// read at once, with BreakRequest: a FIFO without a writer, a writer that
// stalls, a network share the system lets a break interrupt.
class InputFile final : public ByteSource {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() override;

  // Raises RunError with the file system's code: 53 when the file does not
  // exist, 75 for a directory of that name. A FIFO is open once a writer
  // has written to it or come and gone.
  void Open(const char* name);
  std::size_t Read(char* buffer, std::size_t size) override;
  // Which file is open; unknown when none is.
  FileIdentity Identity() const;
  // Nothing was written to the file, so nothing can be lost: failures of the
  // close are ignored.
  void Close();

 private:
  std::intptr_t handle_ = -1;  // a descriptor, or a Windows handle
  // POSIX: a FIFO, pipe, socket or device, read without blocking after a
  // wait for data that a signal can end.
  bool waits_for_data_ = false;
  // Windows: the offset of the next read, which each overlapped read names.
  std::uint64_t offset_ = 0;
};

}  // namespace zvsw
