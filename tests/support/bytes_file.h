// Configuration files held in memory for the reader's tests: one hands out
// the given bytes as a regular file does, every read as long as asked for
// while bytes are left, and can end in a failed read; the other hands them
// out in given pieces, as a pipe may.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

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

// A file that hands out the given pieces (none empty) one a read, as a pipe
// may: they set where the reader's reads end. Counts the reads made after
// the last piece.
class PiecesFile : public ByteSource {
 public:
  explicit PiecesFile(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    if (next_ == pieces_.size()) {
      ++reads_after_end_;
      return 0;
    }
    std::string& piece = pieces_[next_];
    const std::size_t count = std::min(size, piece.size());
    std::memcpy(buffer, piece.data(), count);
    piece.erase(0, count);
    if (piece.empty()) ++next_;
    return count;
  }
  int reads_after_end() const { return reads_after_end_; }

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  int reads_after_end_ = 0;
};

}  // namespace zvsw::testing
