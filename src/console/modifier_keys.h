// Keys that only change what other keys mean. On Windows they arrive as key
// events of their own, yet pressed alone they make no key for the wait.
#pragma once

namespace zvsw {

// True for the Windows virtual-key codes of Shift, Ctrl and Alt (either side;
// AltGr arrives as Ctrl and Alt), the Windows keys and Caps, Num and Scroll
// Lock.
bool IsModifierOnlyKey(unsigned virtual_key);

}  // namespace zvsw
