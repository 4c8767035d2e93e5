// Flags set in a signal handler (or on Windows by the console's control
// thread) are std::atomic<int>: an atomic object may be used there only when
// it takes no lock.
#pragma once

#include <atomic>

namespace zvsw {

// True where std::atomic<int> takes no lock on this CPU. 32-bit ARM before
// ARMv6 (Debian's armel, ARMv5TE) has no atomic instructions, so the compiler
// cannot call the type always lock-free; GCC then calls libgcc's __sync
// functions, which run the Linux kernel's user helpers (__kuser_cmpxchg and
// __kuser_memory_barrier): they take no lock and may run in a signal handler.
inline constexpr bool kAtomicIntIsLockFree = std::atomic<int>::is_always_lock_free
#if defined(__linux__) && defined(__arm__) && !defined(__GCC_HAVE_SYNC_COMPARE_AND_SWAP_4)
                                             || true
#endif
    ;

}  // namespace zvsw
