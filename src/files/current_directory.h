// The current directory, named for people to read.
#pragma once

#include <string>

namespace zvsw {

// The process's current directory: its path as the system gives it on POSIX
// (bytes), in UTF-8 on Windows. Empty when the system cannot tell it.
std::string CurrentDirectory();

}  // namespace zvsw
