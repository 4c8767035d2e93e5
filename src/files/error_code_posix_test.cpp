/*
 * Checks the errno mapping by samples and by a sweep.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "files/error_code.h"
#include "ground/run_error.h"

namespace zvsw {
namespace {

TEST(CodeForSystemError, MapsFileSystemConditionsOntoRunErrorCodes) {
  // The expected codes are plain numbers, so a changed constant fails here too.
  const struct {
    int error_number;
    int code;
  } cases[] = {
      {ENOENT, 53}, {ENOTDIR, 76}, {EMFILE, 67}, {ENFILE, 67},  {EACCES, 75},
      {EPERM, 75},  {EISDIR, 75},  {EROFS, 70},  {ETXTBSY, 70}, {ENXIO, 71},
      {ENODEV, 71}, {EIO, 72},     {ENOSPC, 61}, {EDQUOT, 61},  {EINVAL, 57},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodeForSystemError(c.error_number), c.code) << "errno " << c.error_number;
  }
}

TEST(CodeForSystemError, OnlyAMissingFileGivesFileNotFound) {
  // The sweep also tries numbers without a case of their own, which must fall to the default.
  for (int e = 1; e < 134; ++e) {
    if (e == ENOENT) continue;
    EXPECT_NE(CodeForSystemError(e), kFileNotFound) << "errno " << e;
  }
}

}  // namespace
}  // namespace zvsw
