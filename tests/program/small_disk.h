// A file system of a few kilobytes on a directory, for as long as the object
// lives, so that a test can fill it up: on POSIX a tmpfs, mounted in a mount
// namespace of the test process's own (which needs root).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace zvsw::testing {

class SmallDisk {
 public:
  // Mounts a file system that takes `bytes` of file data on the empty `directory`.
  SmallDisk(const std::filesystem::path& directory, std::size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Why there is no small file system on the directory; empty when there is.
  const std::string& problem() const { return problem_; }

 private:
  std::filesystem::path mounted_;
  std::string problem_;
};

}  // namespace zvsw::testing
