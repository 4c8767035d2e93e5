// Files read front to back: the interface the configuration reader reads
// through, and the file of the current directory that stands behind it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zvsw {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to size bytes into buffer and returns how many were read; 0
  // only at the end of the data. Raises RunError when the read fails.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// A file open for sequential reading; closed by the destructor at the latest.
class InputFile final : public ByteSource {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() override;

  // Raises RunError with the file system's code: 53 when the file does not
  // exist, 75 for a directory of that name.
  void Open(const char* name);
  std::size_t Read(char* buffer, std::size_t size) override;
  // Nothing was written to the file, so nothing can be lost: failures of the
  // close are ignored.
  void Close();

 private:
  std::intptr_t handle_ = -1;  // a descriptor, or a Windows handle
};

}  // namespace zvsw
