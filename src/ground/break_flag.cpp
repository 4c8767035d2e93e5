#include "ground/break_flag.h"

#include <atomic>

#include "ground/break_event.h"
#include "ground/signal_safe_atomic.h"

namespace zvsw {
namespace {

// Set from a signal handler (POSIX) or from the system's console control
// thread (Windows): it must be lock-free to be safe in both. An int: with
// GCC 12 an atomic bool is not lock-free on a CPU without byte-wide atomics
// (RISC-V), an atomic int is on all.
std::atomic<int> break_flag{0};
static_assert(kAtomicIntIsLockFree);

}  // namespace

bool BreakRequested() {
  return break_flag.load() != 0;
}

void SetBreakRequested(bool requested) {
  break_flag.store(requested ? 1 : 0);
  MarkBreakEvent(requested);
}

void CheckBreak() {
  if (BreakRequested()) throw BreakRequest{};
}

}  // namespace zvsw
