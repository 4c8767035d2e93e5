// What counts as a key press among the records of a Windows console's input.
#pragma once

#include <windows.h>

#include "console/modifier_keys.h"

namespace zvsw {

// A key going down that is not a modifier on its own. Key releases, mouse,
// focus, menu and buffer-size events are none.
inline bool IsKeyPress(const INPUT_RECORD& record) {
  return record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
         !IsModifierOnlyKey(record.Event.KeyEvent.wVirtualKeyCode);
}

}  // namespace zvsw
