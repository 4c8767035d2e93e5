#include "ground/break_flag.h"

#include "ground/break_event.h"
#include "ground/signal_flag.h"

namespace zvsw {
namespace {

// Set from a signal handler (POSIX) or from the system's console control
// thread (Windows).
SignalFlag break_flag{0};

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
