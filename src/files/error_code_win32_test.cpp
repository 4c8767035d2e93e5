/*
 * Checks the mapping of Win32 errors by a table of samples, then sweeps a wide range of numbers
 * for one rule.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "files/error_code.h"
#include "ground/run_error.h"

namespace zvsw {
namespace {

TEST(CodeForSystemError, MapsWin32ErrorsOntoRunErrorCodes) {
  // The codes stand as numbers rather than constants, so renumbering a constant shows up. The last
  // three errors have no case in the switch and test its default, 57.
  const struct {
    DWORD error;
    int code;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, 53},   {ERROR_PATH_NOT_FOUND, 76},    {ERROR_INVALID_NAME, 76},
      {ERROR_BAD_PATHNAME, 76},     {ERROR_INVALID_DRIVE, 76},     {ERROR_TOO_MANY_OPEN_FILES, 67},
      {ERROR_ACCESS_DENIED, 75},    {ERROR_SHARING_VIOLATION, 70}, {ERROR_LOCK_VIOLATION, 70},
      {ERROR_WRITE_PROTECT, 70},    {ERROR_NOT_READY, 71},         {ERROR_CRC, 72},
      {ERROR_READ_FAULT, 72},       {ERROR_WRITE_FAULT, 72},       {ERROR_DISK_FULL, 61},
      {ERROR_HANDLE_DISK_FULL, 61}, {ERROR_INVALID_PARAMETER, 57}, {ERROR_NOT_SUPPORTED, 57},
      {ERROR_INVALID_HANDLE, 57},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodeForSystemError(c.error), c.code) << "Win32 error " << c.error;
  }
}

TEST(CodeForSystemError, OnlyAMissingFileGivesFileNotFound) {
  // Starts at 0, which is no error in Win32, and must not give kFileNotFound either.
  for (DWORD e = 0; e < 16000; ++e) {
    if (e == ERROR_FILE_NOT_FOUND) continue;
    EXPECT_NE(CodeForSystemError(e), kFileNotFound) << "Win32 error " << e;
  }
}

}  // namespace
}  // namespace zvsw
