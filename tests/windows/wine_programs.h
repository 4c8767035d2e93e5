// The programs that the wine tests run, named in the environment by the
// Windows build that registers the tests: the command that runs a Windows
// program under wine, and that build's zvsw.exe.
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zvsw::testing {

inline std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0')
    throw std::runtime_error(std::string(name) + " is not set");
  return value;
}

inline std::string WineCommand() {
  return FromEnvironment("ZVSW_WINE");
}
inline std::string WindowsTool() {
  return FromEnvironment("ZVSW_WINDOWS_TOOL");
}

}  // namespace zvsw::testing
