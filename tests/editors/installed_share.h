// Where the syntax files under test lie: the share/ folder of an installed
// tree, as the test's environment names it (ZVSW_EDITOR_FILES; CTest sets it
// to the Debian package's files, unpacked).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zvsw::testing {

inline std::filesystem::path InstalledShare() {
  const char* share = std::getenv("ZVSW_EDITOR_FILES");
  if (share == nullptr || *share == '\0') {
    throw std::runtime_error("ZVSW_EDITOR_FILES names no installed share/ folder");
  }
  return share;
}

}  // namespace zvsw::testing
