#include "ground/check_point.h"

#include <atomic>
#include <utility>

#include "ground/break_flag.h"

namespace zvsw {
namespace {

std::function<void()> installed_action;
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void PassCheckPoint() {
  CheckBreak();
  requested.store(false);
  if (installed_action) installed_action();
}

CheckPointAction::CheckPointAction(std::function<void()> action)
    : previous_(std::exchange(installed_action, std::move(action))) {}

CheckPointAction::~CheckPointAction() {
  installed_action = std::move(previous_);
}

void RequestCheckPoint() {
  requested.store(true);
}

bool CheckPointRequested() {
  return requested.load();
}

}  // namespace zvsw
