/*
 * Sorts errno values into the coarser run error codes and throws them as RunError.
 */
#include <cerrno>

#include "files/error_code.h"
#include "ground/run_error.h"

namespace zvsw {

int CodeForSystemError(unsigned long error) {
  switch (static_cast<int>(error)) {
    // Kept apart from the other path errors: no other errno value may give kFileNotFound, and a
    // test holds this.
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
    // Values without a case, such as EINVAL, end here.
    default:
      return kDeviceFailure;
  }
}

void RaiseSystemError(unsigned long error) {
  throw RunError(CodeForSystemError(error));
}

}  // namespace zvsw
