// Test support: every deadline of the tests, scaled by one factor from the
// environment. A test waits for a condition and takes only as long as the
// condition needs; the deadline is how long it may take before the test
// fails. ZVSW_TEST_TIME_FACTOR (a whole number, 1 when unset) stretches them
// all for a slow or loaded machine, an emulator or a sanitizer build.
#pragma once

#include <chrono>
#include <cstdlib>
#include <thread>

namespace zvsw::testing {

inline long TimeFactor() {
  static const long factor = [] {
    const char* text = std::getenv("ZVSW_TEST_TIME_FACTOR");
    const long value = text == nullptr ? 1 : std::strtol(text, nullptr, 10);
    return value >= 1 ? value : 1;
  }();
  return factor;
}

inline std::chrono::milliseconds Deadline(std::chrono::milliseconds base) {
  return base * TimeFactor();
}

// Looks at the condition every `interval` until it holds or the time is up;
// returns the condition. For what gives no event to wait on (another
// process's console buffer, how much of a terminal's input is still unread).
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds timeout,
                std::chrono::milliseconds interval = std::chrono::milliseconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
  return true;
}

}  // namespace zvsw::testing
