// The check points of the configuration's reading: the places where a break
// request is acted upon and the screen is brought up to date (drawn again
// after a stop and continue, or a resize, and what was drawn written out)
// while the conversion runs. The reading passes one before each read and each
// time a wait for its data is cut short (files/input_file.h), so that a break
// ends a long or blocked conversion and a screen that was lost comes back
// while it runs. The rest of the run passes none: the panels act on a break
// with CheckBreak (ground/break_flag.h) before every text and in the wait for
// a key, and bring the screen up to date themselves (each panel once it is
// drawn; the terminal console whenever a key is looked for).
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
