#include "config/config_reader.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "config/code_page_line.h"
#include "ground/run_error.h"
#include "ground/text_length.h"

namespace zvsw {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kByteOrderMark[] = {'\xef', '\xbb', '\xbf'};
constexpr std::size_t kByteOrderMarkSize = sizeof kByteOrderMark;
constexpr std::size_t kMaxLength = kMaxTextLength;
// The most bytes held for one line. The limit counts a line's length in
// code page 437 (CodePageLength), and no character of it, nor a letter with
// the one mark that makes a character of the code page, takes more than
// four bytes: a line beyond this many bytes is too long in any case.
constexpr std::size_t kMaxLineBytes = 4 * kMaxLength;

// Whether the two bytes at `bytes` are CR LF, in one comparison.
bool IsCrLf(const char* bytes) {
  constexpr std::uint16_t kCrLf = std::bit_cast<std::uint16_t>(std::array<char, 2>{'\r', '\n'});
  std::uint16_t pair;
  std::memcpy(&pair, bytes, sizeof pair);
  return pair == kCrLf;
}

}  // namespace

ConfigReader::ConfigReader(ByteSource& file) : file_(file), buffer_(new char[kBufferSize]) {}

bool ConfigReader::Fill() {
  if (eof_) return false;
  // An LF at the start of this read belongs to a CR at the end of the last.
  const bool after_carriage_return = end_ > 0 && buffer_[end_ - 1] == kCarriageReturn;
  std::size_t got = file_.Read(buffer_.get(), kBufferSize);
  begin_ = 0;
  next_stop_ = 0;
  if (at_start_) {
    at_start_ = false;
    // A byte-order mark may come in more than one read: read on while the
    // bytes so far are its first ones.
    while (got > 0 && got < kByteOrderMarkSize &&
           std::memcmp(buffer_.get(), kByteOrderMark, got) == 0) {
      const std::size_t more = file_.Read(buffer_.get() + got, kBufferSize - got);
      if (more == 0) {
        eof_ = true;
        break;
      }
      got += more;
    }
    if (got >= kByteOrderMarkSize &&
        std::memcmp(buffer_.get(), kByteOrderMark, kByteOrderMarkSize) == 0) {
      begin_ = kByteOrderMarkSize;  // it holds no line end and no 0x1A
    }
  }
  // Nothing after a 0x1A is ever read: the data ends in front of it, and no
  // further read is made.
  end_ = stops_.Scan(buffer_.get(), got, after_carriage_return);
  if (got == 0 || end_ < got) eof_ = true;
  // The LF of a CR LF whose CR ended the last read.
  if (after_carriage_return && begin_ < end_ && buffer_[begin_] == kLineFeed) ++begin_;
  return true;
}

int ConfigReader::Peek() {
  while (begin_ == end_) {
    if (!Fill()) return -1;
  }
  return static_cast<unsigned char>(buffer_[begin_]);
}

bool ConfigReader::AtEnd() {
  return Peek() < 0;
}

std::string_view ConfigReader::ReadLine() {
  std::size_t stop = stops_.Stop(next_stop_);
  std::size_t length = stop - begin_;
  // The line ends with at least two bytes after its line end's first byte in
  // the buffer: hand the line out from there. Even with the LF of a CR LF
  // consumed one byte stays unread, so no refill (not even AtEnd's)
  // overwrites the line before the next ReadLine.
  if (stop + 2 < end_ && length <= kMaxLength) {
    const char* start = buffer_.get() + begin_;
    begin_ = stop + (IsCrLf(buffer_.get() + stop) ? 2 : 1);
    ++next_stop_;
    ++line_number_;
    return std::string_view(start, length);
  }
  return ReadLineAcrossReads();
}

std::string_view ConfigReader::ReadLineAcrossReads() {
  line_.clear();
  bool consumed = false;
  while (begin_ < end_ || Fill()) {
    std::size_t stop = stops_.Stop(next_stop_);
    std::size_t run = stop - begin_;
    if (line_.size() + run > kMaxLineBytes) throw RunError(kTextTooLong);
    line_.append(buffer_.get() + begin_, run);  // a refill may overwrite the buffer
    consumed = consumed || run > 0;
    begin_ = stop;
    if (stop == end_) continue;  // the line goes on in the next read, if there is one
    CheckLength();
    ++begin_;  // the CR or LF
    ++next_stop_;
    ++line_number_;
    // The LF of a CR LF. When the CR ends the read, its LF is passed over by
    // the next one: the line is handed on without waiting for more data, and
    // a read that fails after it leaves the line converted.
    if (buffer_[stop] == kCarriageReturn && begin_ < end_ && buffer_[begin_] == kLineFeed) {
      ++begin_;
    }
    return line_;
  }
  if (!consumed) throw RunError(kReadPastEnd);
  CheckLength();
  ++line_number_;
  return line_;
}

void ConfigReader::CheckLength() const {
  // A line of no more bytes is no longer in code page 437.
  if (line_.size() > kMaxLength && CodePageLength(line_) > kMaxLength) {
    throw RunError(kTextTooLong);
  }
}

}  // namespace zvsw
