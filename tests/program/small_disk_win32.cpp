#include "program/small_disk.h"

namespace zvsw::testing {

// A Windows program cannot mount a file system; under wine the full disk is
// tested from the POSIX side instead (tests/windows/wine_redirected_posix_test).
SmallDisk::SmallDisk(const std::filesystem::path&, std::size_t)
    : problem_("a Windows program cannot mount a small file system") {}

SmallDisk::~SmallDisk() = default;

}  // namespace zvsw::testing
