#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/error_code.h"
#include "files/input_file.h"

namespace zvsw {

InputFile::~InputFile() {
  Close();
}

void InputFile::Open(const char* name) {
  int fd;
  do {
    fd = ::open(name, O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseSystemError(errno);
  handle_ = fd;
  // A directory opens for reading here; it is refused at once rather than at
  // the first read.
  struct stat status {};
  if (::fstat(fd, &status) != 0) RaiseSystemError(errno);
  if (S_ISDIR(status.st_mode)) RaiseSystemError(EISDIR);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = ::read(static_cast<int>(handle_), buffer, size);
  } while (got < 0 && errno == EINTR);
  if (got < 0) RaiseSystemError(errno);
  return static_cast<std::size_t>(got);
}

void InputFile::Close() {
  const int fd = static_cast<int>(handle_);
  handle_ = -1;
  if (fd >= 0) ::close(fd);
}

}  // namespace zvsw
