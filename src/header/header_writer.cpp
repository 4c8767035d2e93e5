#include "header/header_writer.h"

#include "ground/run_error.h"

namespace zvsw {

void HeaderWriter::OpenHeader(const char* path) {
  file_.CreateOrTruncate(path);
}

void HeaderWriter::WriteAll(const char* bytes, std::size_t length) {
  if (file_.Write(bytes, length) != length) throw RunError(kDiskFull);
}

void HeaderWriter::WriteStatement(std::string_view name, std::string_view value) {
  std::size_t length = name.size() + 2 + value.size() + 1;
  if (length > static_cast<std::size_t>(kMaxTextLength)) throw RunError(kTextTooLong);
  statement_.clear();
  statement_.append(name).append(":=").append(value).push_back(';');
  WriteAll(statement_.data(), statement_.size());
  WriteAll("\r\n", 2);
  ++statements_written_;
}

void HeaderWriter::CloseHeader() {
  file_.Close();
}

}  // namespace zvsw
