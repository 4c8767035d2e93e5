#include "config/config_reader.h"

#include "ground/run_error.h"

namespace zvsw {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kLineFeed = '\n';

}  // namespace

ConfigReader::ConfigReader(ByteSource& file)
    : file_(file), buffer_(new char[kBufferSize]), stops_(kBufferSize) {}

bool ConfigReader::Fill() {
  if (eof_) return false;
  const std::size_t got = file_.Read(buffer_.get(), kBufferSize);
  begin_ = 0;
  next_stop_ = 0;
  // Nothing after a 0x1A is ever read: the data ends in front of it, and no
  // further read is made.
  end_ = stops_.Scan(buffer_.get(), got);
  if (got == 0 || end_ < got) eof_ = true;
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
  std::size_t stop = stops_.Stop(next_stop_);
  std::size_t length = stop - begin_;
  // The line ends at a CR with at least two bytes after it in the buffer:
  // hand the line out from there. Even with an LF consumed one byte stays
  // unread, so no refill (not even AtEnd's) overwrites the line before the
  // next ReadLine.
  if (stop + 2 < end_ && length <= static_cast<std::size_t>(kMaxTextLength)) {
    const char* start = buffer_.get() + begin_;
    begin_ = stop + 1 + (buffer_[stop + 1] == kLineFeed ? 1 : 0);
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
    if (line_.size() + run > static_cast<std::size_t>(kMaxTextLength)) throw RunError(kTextTooLong);
    line_.append(buffer_.get() + begin_, run);  // a refill may overwrite the buffer
    consumed = consumed || run > 0;
    begin_ = stop;
    if (stop == end_) continue;  // the line goes on in the next read, if there is one
    ++begin_;                    // the CR
    ++next_stop_;
    if (Peek() == kLineFeed) ++begin_;
    ++line_number_;
    return line_;
  }
  if (!consumed) throw RunError(kReadPastEnd);
  ++line_number_;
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
