// The break as a wait sees it. On POSIX the break comes as a signal, which
// ends a wait (ppoll, an interrupted read) by itself. On Windows it comes on
// a thread of the system's, so a wait of the run's thread needs an event to
// end on, and a blocking call that cannot wait on one is cancelled.
#pragma once

namespace zvsw {

// Windows: a manual-reset event, set while the break flag is set, for a wait
// (WaitForMultipleObjects) to end on at once. Null on POSIX. Created at the
// first call; the break handler calls it before any break can come.
void* BreakEvent();

// Sets or resets the break event with the break flag; called by
// SetBreakRequested.
void MarkBreakEvent(bool requested);

// A blocking call that a break cuts short: opening the configuration, which
// on Windows may wait for a network share and offers nothing to wait on.
// While one is under way on a thread, a break from another thread cancels
// that thread's synchronous I/O (CancelSynchronousIo), again until the call
// has returned. Nothing on POSIX, where the break signal interrupts the call.
class BreakableCall {
 public:
  BreakableCall();
  ~BreakableCall();
  BreakableCall(const BreakableCall&) = delete;
  BreakableCall& operator=(const BreakableCall&) = delete;
};

}  // namespace zvsw
