#include "header/header_writer.h"

#include "ground/break_flag.h"
#include "ground/run_error.h"
#include "ground/text_length.h"

namespace zvsw {

void HeaderWriter::OpenHeader(const char* path, const FileIdentity& apart_from) {
  file_.CreateOrTruncate(path, apart_from);
  whole_ = 0;
}

void HeaderWriter::WriteAll(const char* bytes, std::size_t length) {
  if (file_.Write(bytes, length) == length) return;
  // A break may cut a write to a pipe short; otherwise the disk is full.
  CheckBreak();
  throw RunError(kDiskFull);
}

void HeaderWriter::WriteStatement(std::string_view name, std::string_view value) {
  std::size_t length = name.size() + 2 + value.size() + 1;
  if (length > static_cast<std::size_t>(kMaxTextLength)) throw RunError(kTextTooLong);
  statement_.clear();
  statement_.append(name).append(":=").append(value).push_back(';');
  try {
    WriteAll(statement_.data(), statement_.size());
    WriteAll("\r\n", 2);
  } catch (...) {
    // What the file system took of this statement goes again: every line
    // kept is whole, with its CR LF. The failure stands either way.
    file_.CutTo(whole_);
    throw;
  }
  whole_ += statement_.size() + 2;
  ++statements_written_;
}

void HeaderWriter::CloseHeader() {
  file_.Close();
}

}  // namespace zvsw
