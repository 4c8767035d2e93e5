// Owns the header file and writes statements to it: each statement and its
// CR LF go to the file system as two write requests, with no buffer of our own.
// The file holds whole statements only: when a write fails part of the way,
// the file is cut back to the end of the last whole statement.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/output_file.h"

namespace zvsw {

inline constexpr const char* kHeaderFileName = "ZVDAT.MH";

class HeaderWriter {
 public:
  HeaderWriter() = default;
  HeaderWriter(const HeaderWriter&) = delete;
  HeaderWriter& operator=(const HeaderWriter&) = delete;

  // Creates the file, or opens an existing one for writing and cuts it to
  // length zero. Raises RunError with the file system's code (never 53), and
  // 75 when the file is `apart_from` (the configuration), which stays as it is.
  void OpenHeader(const char* path = kHeaderFileName, const FileIdentity& apart_from = {});

  // Writes name ":=" value ";" and then CR LF. Raises RunError 15 when the
  // statement is longer than 32,750 bytes (nothing written), 61 when fewer
  // bytes are accepted than given, or the code of a refused write; the file
  // is cut back to the statements before (a failure of that cut is ignored).
  void WriteStatement(std::string_view name, std::string_view value);

  // Closes the file; raises RunError with the code of a failed close.
  void CloseHeader();

  bool is_open() const { return file_.is_open(); }
  // How many statements, each with its CR LF, the file system has taken whole.
  std::size_t statements_written() const { return statements_written_; }

 private:
  void WriteAll(const char* bytes, std::size_t length);

  OutputFile file_;  // closed by its destructor if still open, ignoring failures
  std::string statement_;
  std::uint64_t whole_ = 0;  // the length of the whole statements written
  std::size_t statements_written_ = 0;
};

}  // namespace zvsw
