#include "ground/break_flag.h"

#include <atomic>

#include "ground/break_event.h"

namespace zvsw {
namespace {

// Set from a signal handler (POSIX) or from the system's console control
// thread (Windows): it must be lock-free to be safe in both.
std::atomic<bool> break_flag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

bool BreakRequested() {
  return break_flag.load();
}

void SetBreakRequested(bool requested) {
  break_flag.store(requested);
  MarkBreakEvent(requested);
}

void CheckBreak() {
  if (BreakRequested()) throw BreakRequest{};
}

}  // namespace zvsw
