#include "files/dos_file_name.h"

namespace zvsw {

// Windows file systems ignore letter case in names already.
std::vector<std::string> FindDosNames(std::initializer_list<std::string_view> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace zvsw
