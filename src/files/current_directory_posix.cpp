#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/current_directory.h"

namespace zvsw {

std::string CurrentDirectory() {
  // A path may be longer than any fixed buffer: the buffer grows until it fits.
  std::string path(256, '\0');
  while (::getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE || path.size() > (1u << 20)) return {};
    path.resize(path.size() * 2);
  }
  path.resize(path.find('\0'));
  return path;
}

}  // namespace zvsw
