// A configuration file held in memory for the reader's tests: it hands out
// the given bytes as a regular file does, every read as long as asked for
// while bytes are left, and can end in a failed read.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "files/input_file.h"
#include "ground/run_error.h"

namespace zvsw::testing {

class BytesFile : public ByteSource {
 public:
  // With `fail_at_end`, the read after the last byte fails with a disk error
  // instead of reporting the end.
  explicit BytesFile(std::string bytes, bool fail_at_end = false)
      : bytes_(std::move(bytes)), fail_at_end_(fail_at_end) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    if (position_ == bytes_.size() && fail_at_end_) throw RunError(kDiskError);
    const std::size_t count = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }

 private:
  std::string bytes_;
  bool fail_at_end_;
  std::size_t position_ = 0;
};

}  // namespace zvsw::testing
