#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/error_code.h"
#include "files/input_file.h"
#include "ground/break_flag.h"
#include "ground/check_point.h"

namespace zvsw {
namespace {

// Waits until the descriptor has data or its writer has gone (the read then
// tells which), or until a signal comes in: the break (SIGINT), a continue
// or a resize. Every signal is held back while the flags are looked at and
// let in only inside ppoll, so one that comes in between cannot slip past
// the wait. False when the wait was cut short: the caller passes a check
// point and waits again.
bool WaitForData(int fd) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  int result = 0;
  int error = 0;
  if (!BreakRequested() && !CheckPointRequested()) {
    pollfd wanted{fd, POLLIN, 0};
    result = ::ppoll(&wanted, 1, nullptr, &previous);
    error = errno;
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (result < 0 && error != EINTR) RaiseSystemError(static_cast<unsigned long>(error));
  return result > 0;
}

}  // namespace

InputFile::~InputFile() {
  Close();
}

void InputFile::Open(const char* name) {
  // Opened without waiting: a FIFO would otherwise block the open until a
  // writer comes, where no break could end the wait.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  int fd;
  for (;;) {
    fd = ::open(name, flags);
    if (fd >= 0) break;
    if (errno == EINTR) {
      PassCheckPoint();
    } else if (errno == EWOULDBLOCK && (flags & O_NONBLOCK) != 0) {
      // Another program holds a lease on the file: waiting until it gives
      // the lease up is what opening it means (a signal ends that wait).
      flags &= ~O_NONBLOCK;
    } else {
      RaiseSystemError(errno);
    }
  }
  handle_ = fd;
  // A directory opens for reading here; it is refused at once rather than at
  // the first read.
  struct stat status {};
  if (::fstat(fd, &status) != 0) RaiseSystemError(errno);
  if (S_ISDIR(status.st_mode)) RaiseSystemError(EISDIR);
  waits_for_data_ = S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || S_ISCHR(status.st_mode);
  // A file on a disk is read as it comes; a signal still cuts a wait of the
  // file system short where the system lets it.
  if (!waits_for_data_ && (flags & O_NONBLOCK) != 0 &&
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    RaiseSystemError(errno);
  }
  // A FIFO is open, as an open that waits would have it, once a writer is
  // there: here once it has written or come and gone.
  if (S_ISFIFO(status.st_mode)) {
    while (!WaitForData(fd)) PassCheckPoint();
  }
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  const int fd = static_cast<int>(handle_);
  for (;;) {
    PassCheckPoint();
    if (waits_for_data_ && !WaitForData(fd)) continue;
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    // A signal cut the read short, or another reader took the data the wait
    // saw: a check point, then the next try.
    if (errno != EINTR && errno != EAGAIN) RaiseSystemError(errno);
  }
}

FileIdentity InputFile::Identity() const {
  return IdentityOfOpenFile(handle_);
}

void InputFile::Close() {
  const int fd = static_cast<int>(handle_);
  handle_ = -1;
  if (fd >= 0) ::close(fd);
}

}  // namespace zvsw
