// The flags that a signal handler (POSIX) or the system's console control
// thread (Windows) sets and the run reads: they must take no lock to be safe
// in both. They are ints: with GCC 12 an atomic bool is not lock-free on a CPU
// without byte-wide atomics (RISC-V), an atomic int is on all.
#pragma once

#include <atomic>

namespace zvsw {

using SignalFlag = std::atomic<int>;

// 32-bit ARM before ARMv6 (Debian's armel, ARMv5TE) has no atomic
// instructions, so the compiler cannot call the type always lock-free; GCC
// then calls libgcc's __sync functions, which run the Linux kernel's user
// helpers (__kuser_cmpxchg, __kuser_memory_barrier): they take no lock and may
// run in a signal handler.
static_assert(SignalFlag::is_always_lock_free
#if defined(__linux__) && defined(__arm__) && !defined(__GCC_HAVE_SYNC_COMPARE_AND_SWAP_4)
              || true
#endif
);

}  // namespace zvsw
