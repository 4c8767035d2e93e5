/*
 * Identifies an open descriptor through fstat.
 */
#include <sys/stat.h>

#include "files/file_identity.h"

namespace zvsw {

FileIdentity IdentityOfOpenFile(std::intptr_t handle) {
  struct stat status {};
  // A negative descriptor, as in a closed InputFile, gives an unknown identity.
  if (handle < 0 || ::fstat(static_cast<int>(handle), &status) != 0) return {};
  return {true, static_cast<std::uint64_t>(status.st_dev),
          static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace zvsw
