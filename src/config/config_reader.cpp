#include "config/config_reader.h"

#include <cstring>

#include "ground/run_error.h"

namespace zvsw {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfData = '\x1a';

}  // namespace

ConfigReader::ConfigReader(ByteSource& file) : file_(file), buffer_(new char[kBufferSize]) {}

bool ConfigReader::Fill() {
  if (eof_) return false;
  const std::size_t got = file_.Read(buffer_.get(), kBufferSize);
  begin_ = 0;
  end_ = got;
  if (got == 0) eof_ = true;
  // Nothing after a 0x1A is ever read: the data ends in front of it, and no
  // further read is made.
  if (const void* end_byte = std::memchr(buffer_.get(), kEndOfData, end_)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(end_byte) - buffer_.get());
    eof_ = true;
  }
  return end_ > 0;
}

int ConfigReader::Peek() {
  if (begin_ == end_ && !Fill()) return -1;
  return static_cast<unsigned char>(buffer_[begin_]);
}

bool ConfigReader::AtEnd() {
  return Peek() < 0;
}

std::string_view ConfigReader::ReadLine() {
  line_.clear();
  bool consumed = false;
  for (;;) {
    if (begin_ == end_ && !Fill()) break;
    const char* start = buffer_.get() + begin_;
    std::size_t available = end_ - begin_;
    const void* cr = std::memchr(start, kCarriageReturn, available);
    std::size_t run =
        cr == nullptr ? available : static_cast<std::size_t>(static_cast<const char*>(cr) - start);
    if (line_.size() + run > static_cast<std::size_t>(kMaxTextLength)) throw RunError(kTextTooLong);
    begin_ += run;
    consumed = consumed || run > 0;
    if (cr == nullptr) {
      line_.append(start, run);
      continue;
    }
    ++begin_;  // the CR
    if (line_.empty() && end_ - begin_ >= 2) {
      // The line and the bytes after its end lie in the buffer: hand the line
      // out from there. At least one byte stays unread, so no refill (not
      // even AtEnd's) overwrites the line before the next ReadLine.
      if (buffer_[begin_] == kLineFeed) ++begin_;
      return std::string_view(start, run);
    }
    line_.append(start, run);  // a refill may overwrite the buffer
    if (Peek() == kLineFeed) ++begin_;
    return line_;
  }
  if (!consumed) throw RunError(kReadPastEnd);
  return line_;
}

void ConvertLines(ConfigReader& reader, KeywordTable table, EntryStatementWriter& writer) {
  while (!reader.AtEnd()) {
    std::string_view line = reader.ReadLine();
    if (IsComment(line)) continue;
    for (const KeywordEntry& entry : table) {
      if (KeywordMatches(line, entry.keyword)) {
        writer.WriteEntryStatements(entry, ValueTextOf(line, entry.keyword.size()));
      }
    }
  }
}

}  // namespace zvsw
