#include "ground/check_point.h"

#include <atomic>
#include <utility>

#include "ground/break_flag.h"
#include "ground/signal_safe_atomic.h"

namespace zvsw {
namespace {

std::function<void()> installed_action;
// Set from signal handlers: an int, which is lock-free on every CPU (with
// GCC 12 an atomic bool is not where there are no byte-wide atomics, RISC-V).
std::atomic<int> requested{0};
static_assert(kAtomicIntIsLockFree);

}  // namespace

void PassCheckPoint() {
  CheckBreak();
  requested.store(0);
  if (installed_action) installed_action();
}

CheckPointAction::CheckPointAction(std::function<void()> action)
    : previous_(std::exchange(installed_action, std::move(action))) {}

CheckPointAction::~CheckPointAction() {
  installed_action = std::move(previous_);
}

void RequestCheckPoint() {
  requested.store(1);
}

bool CheckPointRequested() {
  return requested.load() != 0;
}

}  // namespace zvsw
