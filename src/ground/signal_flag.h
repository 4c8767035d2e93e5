// The flags that a signal handler (POSIX) or the system's console control
// thread (Windows) sets and the run reads: they must be lock-free to be safe
// in both. They are ints: with GCC 12 an atomic bool is not lock-free on a CPU
// without byte-wide atomics (RISC-V), an atomic int is on all.
#pragma once

#include <atomic>

namespace zvsw {

using SignalFlag = std::atomic<int>;
static_assert(SignalFlag::is_always_lock_free);

}  // namespace zvsw
