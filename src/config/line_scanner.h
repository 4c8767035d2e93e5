// Finds the line ends (CR, 0x0D) of a whole read buffer at once, and where a
// 0x1A ends the data, so that going from one line to the next costs a few
// instructions and no branch on each byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zvsw {

class LineScanner {
 public:
  // Serves buffers of up to `capacity` bytes (positions are kept in 32 bits).
  explicit LineScanner(std::size_t capacity);

  // Returns the number of bytes in front of the first 0x1A of data[0, size),
  // or `size` when there is none: the bytes that hold data. Lists the
  // positions of the CRs among them in order, and after them that number,
  // the end of the data. Forgets the buffer scanned before.
  std::size_t Scan(const char* data, std::size_t size);

  // Entry k of the list of the last scan: the position of its k-th CR
  // (counted from 0), or the end of the data when there are no more.
  std::size_t Stop(std::size_t k) const { return stops_[k]; }

 private:
  // Lists the positions base + i of the set bits i of `marks` from entry
  // `count` on; returns the number of entries then.
  std::size_t List(std::uint64_t marks, std::size_t base, std::size_t count);

  std::unique_ptr<std::uint32_t[]> stops_;
};

}  // namespace zvsw
