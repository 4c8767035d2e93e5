#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/error_code.h"
#include "files/output_file.h"
#include "ground/break_flag.h"
#include "ground/run_error.h"

namespace zvsw {

OutputFile::~OutputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

void OutputFile::CreateOrTruncate(const char* name, const FileIdentity& apart_from) {
  // A file that must not be written (the configuration under this name, or
  // linked to it) is refused before it is opened for writing, and looked at
  // again once open, before anything of it changes.
  struct stat named {};
  if (apart_from.known && ::stat(name, &named) == 0 &&
      apart_from.SameFile({true, static_cast<std::uint64_t>(named.st_dev),
                           static_cast<std::uint64_t>(named.st_ino)})) {
    throw SameFileRefused();
  }
  int fd;
  // Only a FIFO makes the open wait (for a reader); a break ends that wait.
  while ((fd = ::open(name, O_WRONLY | O_CREAT | O_CLOEXEC, 0666)) < 0 && errno == EINTR) {
    CheckBreak();
  }
  if (fd < 0) {
    // The file is created when missing, so "not found" can only mean a
    // missing directory on the way; that must never read as a missing
    // configuration file.
    if (errno == ENOENT) throw RunError(kPathNotFound);
    RaiseSystemError(errno);
  }
  handle_ = fd;
  // Opened without being cut, so that a file put in its place meanwhile is
  // still refused whole.
  if (apart_from.SameFile(IdentityOfOpenFile(fd))) {
    ::close(fd);
    handle_ = -1;
    throw SameFileRefused();
  }
  // Only a regular file has a length to cut; a device or a FIFO takes the
  // bytes as they come.
  struct stat status {};
  if (::fstat(fd, &status) != 0) RaiseSystemError(errno);
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    while (::ftruncate(fd, 0) != 0) {
      if (errno != EINTR) RaiseSystemError(errno);
    }
  }
}

std::size_t OutputFile::Write(const char* bytes, std::size_t length) {
  ssize_t written;
  // Only a pipe or a device makes the write wait; a break ends that wait.
  while ((written = ::write(static_cast<int>(handle_), bytes, length)) < 0 && errno == EINTR) {
    CheckBreak();
  }
  if (written < 0) RaiseSystemError(errno);
  return static_cast<std::size_t>(written);
}

bool OutputFile::CutTo(std::uint64_t length) {
  int result;
  do {
    result = ::ftruncate(static_cast<int>(handle_), static_cast<off_t>(length));
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

void OutputFile::Close() {
  const int fd = static_cast<int>(handle_);
  handle_ = -1;
  // The descriptor is released even when close reports an error, so it is not retried.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) RaiseSystemError(errno);
}

}  // namespace zvsw
