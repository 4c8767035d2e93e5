#include "header/header_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "run/run_error.h"

namespace zvsw {

HeaderWriter::~HeaderWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void HeaderWriter::OpenHeader(const char* path) {
  int fd;
  do {
    fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // The header is created when missing, so "not found" can only mean a
    // missing directory on the way; that must never read as a missing
    // configuration file.
    throw RunError(errno == ENOENT ? kPathNotFound : CodeForErrno(errno));
  }
  fd_ = fd;
}

void HeaderWriter::WriteAll(const char* bytes, std::size_t length) {
  ssize_t written;
  do {
    written = ::write(fd_, bytes, length);
  } while (written < 0 && errno == EINTR);
  if (written < 0) RaiseErrno(errno);
  if (static_cast<std::size_t>(written) != length) throw RunError(kDiskFull);
}

void HeaderWriter::WriteStatement(std::string_view name, std::string_view value) {
  std::size_t length = name.size() + 2 + value.size() + 1;
  if (length > static_cast<std::size_t>(kMaxTextLength)) throw RunError(kTextTooLong);
  statement_.clear();
  statement_.append(name).append(":=").append(value).push_back(';');
  WriteAll(statement_.data(), statement_.size());
  WriteAll("\r\n", 2);
}

void HeaderWriter::CloseHeader() {
  int fd = fd_;
  fd_ = -1;
  // The descriptor is released even when close reports an error, so it is not retried.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) RaiseErrno(errno);
}

}  // namespace zvsw
