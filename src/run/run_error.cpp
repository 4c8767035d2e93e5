/*
 * Turns errno values of the operating system into the run's own codes and throws them as RunError,
 * whose code RunSequence returns as the exit status.
 */
#include "run/run_error.h"

#include <cerrno>

namespace zvsw {

int CodeForErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
      return kAccessDenied;
    case EROFS:
    case ETXTBSY:
    case EAGAIN:  // a mandatory lock held by another program
      return kWriteProtected;
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    case EIO:
      return kDiskError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    // An errno not listed above still gets a code, so RaiseErrno throws whatever number it is
    // given.
    default:
      return kDeviceFailure;
  }
}

void RaiseErrno(int error_number) {
  throw RunError(CodeForErrno(error_number));
}

}  // namespace zvsw
