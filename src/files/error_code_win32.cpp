#include <windows.h>

#include "files/error_code.h"
#include "ground/run_error.h"

namespace zvsw {

int CodeForSystemError(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:  // a file name where a directory name belongs
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return kTooManyFiles;
    case ERROR_ACCESS_DENIED:  // also a read-only file or a directory opened as a file
      return kAccessDenied;
    case ERROR_SHARING_VIOLATION:  // another program holds the file open without sharing it
    case ERROR_LOCK_VIOLATION:
    case ERROR_DRIVE_LOCKED:
    case ERROR_WRITE_PROTECT:
      return kWriteProtected;
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
      return kDeviceUnavailable;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
      return kDiskError;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return kDiskFull;
    default:
      return kDeviceFailure;
  }
}

void RaiseSystemError(unsigned long error) {
  throw RunError(CodeForSystemError(error));
}

}  // namespace zvsw
