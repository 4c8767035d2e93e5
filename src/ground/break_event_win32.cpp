#include <windows.h>

#include "ground/break_event.h"

namespace zvsw {
namespace {

// A break that comes while the run's thread is not yet inside its system
// call finds nothing to cancel; it tries again for this long.
constexpr int kCancelTries = 1000;
constexpr DWORD kCancelPauseMs = 10;

// The thread inside a breakable call and a handle to it. A break comes on a
// thread of the system's at any moment, so they are read and changed under
// the lock.
SRWLOCK call_lock = SRWLOCK_INIT;
HANDLE call_thread = nullptr;
DWORD call_thread_id = 0;

HANDLE Event() {
  // Made once, safely also when the break's thread and the run's come at once.
  static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event;
}

// Cancels the synchronous I/O of the thread in a breakable call; false when
// no other thread is in one.
bool CancelCallUnderWay() {
  AcquireSRWLockShared(&call_lock);
  const bool under_way = call_thread != nullptr && call_thread_id != GetCurrentThreadId();
  if (under_way) CancelSynchronousIo(call_thread);
  ReleaseSRWLockShared(&call_lock);
  return under_way;
}

}  // namespace

void* BreakEvent() {
  return Event();
}

void MarkBreakEvent(bool requested) {
  const HANDLE event = Event();
  if (event == nullptr) return;
  if (!requested) {
    ResetEvent(event);
    return;
  }
  SetEvent(event);
  // Cancelled again until the call has returned: it sees the break flag then
  // and begins no other.
  for (int i = 0; i < kCancelTries && CancelCallUnderWay(); ++i) Sleep(kCancelPauseMs);
}

BreakableCall::BreakableCall() {
  HANDLE thread = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &thread, 0,
                       FALSE, DUPLICATE_SAME_ACCESS)) {
    return;
  }
  AcquireSRWLockExclusive(&call_lock);
  call_thread = thread;
  call_thread_id = GetCurrentThreadId();
  ReleaseSRWLockExclusive(&call_lock);
}

BreakableCall::~BreakableCall() {
  AcquireSRWLockExclusive(&call_lock);
  const HANDLE thread = call_thread;
  call_thread = nullptr;
  call_thread_id = 0;
  ReleaseSRWLockExclusive(&call_lock);
  if (thread != nullptr) CloseHandle(thread);
}

}  // namespace zvsw
