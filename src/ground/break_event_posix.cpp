/*
 * Gives POSIX the break interface as a null event and no-ops.
 */
#include "ground/break_event.h"

namespace zvsw {

void* BreakEvent() {
  return nullptr;
}

void MarkBreakEvent(bool) {}

BreakableCall::BreakableCall() = default;

BreakableCall::~BreakableCall() = default;

}  // namespace zvsw
