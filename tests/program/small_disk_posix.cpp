/*
 * Gives a test a tmpfs of limited size. The constructor first moves the process into a private
 * mount namespace, then mounts; a failure at either step ends up in problem_ instead of being
 * thrown. The destructor undoes only a mount that succeeded.
 */
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "program/small_disk.h"

namespace zvsw::testing {
namespace {

// Puts this process into a mount namespace of its own, once, whose mounts
// reach no other process: the tool, started later, inherits it.
std::optional<std::string> OwnMountNamespace() {
  // The static keeps the first outcome, so a failure is reported again to every later SmallDisk
  // without another try.
  static const std::optional<std::string> problem = []() -> std::optional<std::string> {
    if (::unshare(CLONE_NEWNS) != 0) {
      return std::string("cannot make a mount namespace (") + std::strerror(errno) +
             "): that needs root";
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("cannot make the mounts private (") + std::strerror(errno) + ")";
    }
    return std::nullopt;
  }();
  return problem;
}

}  // namespace

SmallDisk::SmallDisk(const std::filesystem::path& directory, std::size_t bytes) {
  if (const std::optional<std::string> problem = OwnMountNamespace()) {
    problem_ = *problem;
    return;
  }
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  if (::mount("zvsw-test", directory.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
      0) {
    problem_ = std::string("cannot mount a tmpfs (") + std::strerror(errno) + ")";
    return;
  }
  mounted_ = directory;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH takes the mount away from the directory even while files on it are still open.
  if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
}

}  // namespace zvsw::testing
