// Which file an open file is, whatever name it was opened by: its device and
// inode on POSIX, its volume serial number and file index on Windows. Two
// names (a link, a second spelling) of one file give the same identity.
#pragma once

#include <cstdint>

namespace zvsw {

struct FileIdentity {
  bool known = false;  // false when the system could not tell
  std::uint64_t volume = 0;
  std::uint64_t index = 0;

  // True only when both are known and the same file.
  bool SameFile(const FileIdentity& other) const {
    return known && other.known && volume == other.volume && index == other.index;
  }
};

// The identity of an open file: a descriptor on POSIX, a handle on Windows.
FileIdentity IdentityOfOpenFile(std::intptr_t handle);

}  // namespace zvsw
