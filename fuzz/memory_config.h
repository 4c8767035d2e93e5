// A configuration held in memory and handed to the reader in pieces, as a
// pipe hands over what its writer wrote: a read gives at most the bytes up to
// the end of the current piece, the rest of the piece comes with the next
// read. With one piece, every read is as long as asked for while bytes are
// left, as from a regular file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "files/input_file.h"

namespace zvsw::fuzz {

class MemoryConfig final : public ByteSource {
 public:
  // `ends`: where each piece ends, ascending, the last at data.size(). Both
  // stay the caller's and must outlive the source.
  MemoryConfig(std::string_view data, std::span<const std::size_t> ends)
      : data_(data), ends_(ends) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    if (next_ == ends_.size()) return 0;
    const std::size_t count = std::min(size, ends_[next_] - position_);
    if (count > 0) std::memcpy(buffer, data_.data() + position_, count);
    position_ += count;
    if (position_ == ends_[next_]) ++next_;
    return count;
  }

 private:
  std::string_view data_;
  std::span<const std::size_t> ends_;
  std::size_t next_ = 0;  // the piece the next read takes from
  std::size_t position_ = 0;
};

}  // namespace zvsw::fuzz
