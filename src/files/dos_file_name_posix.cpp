/*
 * Looks up all names in one listing of the current directory.
 */
#include <dirent.h>

#include <cerrno>

#include "files/dos_file_name.h"

namespace zvsw {
namespace {

// The names in the current directory; false when it cannot be listed whole.
bool ListCurrentDirectory(std::vector<std::string>& entries) {
  DIR* directory = ::opendir(".");
  if (directory == nullptr) return false;
  for (;;) {
    // readdir returns null both at the end and on failure; only errno tells them apart, so it is
    // cleared before each call.
    errno = 0;
    const dirent* entry = ::readdir(directory);
    if (entry == nullptr) break;
    entries.emplace_back(entry->d_name);
  }
  // Read before closedir, which may change errno.
  const bool complete = errno == 0;
  ::closedir(directory);
  return complete;
}

}  // namespace

std::vector<std::string> FindDosNames(std::initializer_list<std::string_view> names) {
  std::vector<std::string> entries;
  const bool listed = ListCurrentDirectory(entries);
  std::vector<std::string> found;
  found.reserve(names.size());
  for (std::string_view name : names) {
    // A partial listing could lack the exact name or a second variant, so it is not used.
    found.emplace_back(listed ? MatchDosName(name, entries) : name);
  }
  return found;
}

}  // namespace zvsw
