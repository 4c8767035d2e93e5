#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/error_code.h"
#include "files/output_file.h"
#include "ground/run_error.h"

namespace zvsw {

OutputFile::~OutputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

void OutputFile::CreateOrTruncate(const char* name) {
  int fd;
  do {
    fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // The file is created when missing, so "not found" can only mean a
    // missing directory on the way; that must never read as a missing
    // configuration file.
    if (errno == ENOENT) throw RunError(kPathNotFound);
    RaiseSystemError(errno);
  }
  handle_ = fd;
}

std::size_t OutputFile::Write(const char* bytes, std::size_t length) {
  ssize_t written;
  do {
    written = ::write(static_cast<int>(handle_), bytes, length);
  } while (written < 0 && errno == EINTR);
  if (written < 0) RaiseSystemError(errno);
  return static_cast<std::size_t>(written);
}

void OutputFile::Close() {
  const int fd = static_cast<int>(handle_);
  handle_ = -1;
  // The descriptor is released even when close reports an error, so it is not retried.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) RaiseSystemError(errno);
}

}  // namespace zvsw
