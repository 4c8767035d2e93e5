#include "config/config_reader.h"

#include <unistd.h>

#include <cerrno>

#include "run/run_error.h"

namespace zvsw {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfData = '\x1a';

}  // namespace

ConfigReader::ConfigReader(int fd) : fd_(fd), buffer_(new char[kBufferSize]) {}

bool ConfigReader::Fill() {
  if (eof_) return false;
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.get(), kBufferSize);
  } while (got < 0 && errno == EINTR);
  if (got < 0) RaiseErrno(errno);
  begin_ = 0;
  end_ = static_cast<std::size_t>(got);
  if (got == 0) eof_ = true;
  return got > 0;
}

int ConfigReader::Peek() {
  if (begin_ == end_ && !Fill()) return -1;
  return static_cast<unsigned char>(buffer_[begin_]);
}

bool ConfigReader::AtEnd() {
  int next = Peek();
  return next < 0 || next == kEndOfData;
}

std::string_view ConfigReader::ReadLine() {
  line_.clear();
  bool consumed = false;
  for (;;) {
    if (begin_ == end_ && !Fill()) break;
    // Take the run of ordinary bytes in the buffer at once.
    const char* start = buffer_.get() + begin_;
    const char* stop = buffer_.get() + end_;
    const char* p = start;
    while (p != stop && *p != kCarriageReturn && *p != kEndOfData) ++p;
    std::size_t run = static_cast<std::size_t>(p - start);
    if (line_.size() + run > static_cast<std::size_t>(kMaxTextLength)) throw RunError(kTextTooLong);
    line_.append(start, run);
    begin_ += run;
    consumed = consumed || run > 0;
    if (p == stop) continue;
    if (*p == kEndOfData) break;
    ++begin_;  // the CR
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
