// Reads the configuration file as lines, one at a time, for the walk over the
// lines (config/convert_lines.h), which offers them to the keyword table.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "config/line_scanner.h"
#include "files/input_file.h"

namespace zvsw {

// Buffered, front-to-back reader of an open file (not owned).
// A line ends at a CR, at a CR LF (one line end) and at an LF that follows no
// CR; a 0x1A byte ends the data for good. The bytes EF BB BF (the UTF-8
// byte-order mark) at the very start of the file are skipped.
class ConfigReader {
 public:
  explicit ConfigReader(ByteSource& file);

  // True when no byte is left or the next byte is 0x1A. Consumes nothing.
  bool AtEnd();

  // Consumes the next line and its line end. The view stays valid until the
  // next call. Raises RunError 62 with no data left, 15 for a line longer
  // than 32,750 bytes in code page 437 (CodePageLength: a UTF-8 line counts
  // the code page 437 bytes it becomes), or the code of a failed read.
  std::string_view ReadLine();

  // The number of the line that ReadLine returned last, counted from 1, or 0
  // before the first. When ReadLine fails, the line at fault is the next one.
  std::size_t line_number() const { return line_number_; }

 private:
  // Next unread byte, or -1 at the end of the data (end of file, or a 0x1A).
  int Peek();
  // Reads the next bytes into the buffer and marks their line ends. Returns
  // false, and reads nothing, once the end of the data has been read.
  bool Fill();
  // ReadLine for a line that is not followed by two more bytes in the buffer:
  // it may go on in the next read or end with the data.
  std::string_view ReadLineAcrossReads();
  // Raises RunError 15 when line_ is too long.
  void CheckLength() const;

  ByteSource& file_;
  std::unique_ptr<char[]> buffer_;
  LineScanner stops_;
  std::size_t begin_ = 0;      // the next unread byte
  std::size_t next_stop_ = 0;  // the entry of stops_ for the first line end at or after begin_
  std::size_t end_ = 0;        // the end of the data in the buffer
  std::size_t line_number_ = 0;
  bool eof_ = false;
  bool at_start_ = true;  // nothing read yet: a byte-order mark may come
  std::string line_;
};

}  // namespace zvsw
