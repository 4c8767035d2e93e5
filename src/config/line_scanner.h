// Finds the line ends of a whole read buffer at once, and where a 0x1A ends
// the data, so that going from one line to the next costs a few instructions
// and no branch on each byte.
//
// A line ends at a CR (0x0D), and at an LF (0x0A) that does not directly
// follow a CR. A CR LF is one line end, listed at its CR; its LF is no line
// end of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zvsw {

class LineScanner {
 public:
  // Serves buffers of less than 4 GiB (positions are kept in 32 bits).
  LineScanner();

  // Returns the number of bytes in front of the first 0x1A of data[0, size),
  // or `size` when there is none: the bytes that hold data. Lists the
  // positions of the line ends among them in order, and after them that
  // number, the end of the data. `after_carriage_return` tells whether the
  // byte in front of data[0] (the last of the previous read) is a CR, so that
  // an LF at data[0] belongs to it. Forgets the buffer scanned before.
  std::size_t Scan(const char* data, std::size_t size, bool after_carriage_return);

  // Entry k of the list of the last scan: the position of its k-th line end
  // (counted from 0), or the end of the data when there are no more.
  std::size_t Stop(std::size_t k) const { return stops_[k]; }

 private:
  // Lists the positions base + i of the set bits i of `marks` from entry
  // `count` on; returns the number of entries then.
  std::size_t List(std::uint64_t marks, std::size_t base, std::size_t count);
  // Lists the line ends of data[from, to) one byte after the other, from
  // entry `count` on; returns the number of entries then.
  std::size_t ListBytes(const char* data, std::size_t from, std::size_t to,
                        bool after_carriage_return, std::size_t count);

  // Makes room for the list of a buffer of `size` bytes.
  void Reserve(std::size_t size);

  std::unique_ptr<std::uint32_t[]> stops_;
  std::size_t entries_ = 0;  // the entries stops_ has room for
};

}  // namespace zvsw
