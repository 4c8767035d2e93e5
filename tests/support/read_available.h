// Test support: everything that can be read from a descriptor right now,
// without waiting.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <string>

namespace zvsw::testing {

inline std::string ReadAvailable(int fd) {
  std::string bytes;
  char buffer[256];
  pollfd ready{fd, POLLIN, 0};
  while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

}  // namespace zvsw::testing
