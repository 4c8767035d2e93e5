// The run's check points: the places where a break request is acted upon
// and the screen is brought up to date (drawn again after a stop and
// continue, or a resize, and what was drawn written out). The run passes
// them between drawing steps and while it waits for a key; the reading of
// the configuration passes one before each read and each time a wait for its
// data is cut short, so that a break ends a long or blocked conversion and a
// screen that was lost comes back while it runs.
#pragma once

#include <functional>

namespace zvsw {

// Throws BreakRequest when a break was requested; otherwise runs the action
// that the run has installed, if any.
void PassCheckPoint();

// Installs what a check point does beyond the break, for the lifetime of
// the object.
class CheckPointAction {
 public:
  explicit CheckPointAction(std::function<void()> action);
  ~CheckPointAction();
  CheckPointAction(const CheckPointAction&) = delete;
  CheckPointAction& operator=(const CheckPointAction&) = delete;

 private:
  std::function<void()> previous_;
};

// Asks for a check point as soon as may be: a signal handler calls it when
// the screen must be drawn again (a continue, a resize), so that a wait for
// the configuration's data ends for it. Safe to call from a signal handler.
void RequestCheckPoint();
// Whether a check point was asked for since the last one passed.
bool CheckPointRequested();

}  // namespace zvsw
