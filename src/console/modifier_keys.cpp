#include "console/modifier_keys.h"

namespace zvsw {
namespace {

// The Windows virtual-key codes, as the Windows headers number them.
constexpr unsigned kShift = 0x10;
constexpr unsigned kControl = 0x11;
constexpr unsigned kAlt = 0x12;
constexpr unsigned kCapsLock = 0x14;
constexpr unsigned kLeftWindows = 0x5B;
constexpr unsigned kRightWindows = 0x5C;
constexpr unsigned kNumLock = 0x90;
constexpr unsigned kScrollLock = 0x91;
constexpr unsigned kLeftShift = 0xA0;  // through kRightAlt: left and right Shift, Ctrl, Alt
constexpr unsigned kRightAlt = 0xA5;

}  // namespace

bool IsModifierOnlyKey(unsigned virtual_key) {
  switch (virtual_key) {
    case kShift:
    case kControl:
    case kAlt:
    case kCapsLock:
    case kLeftWindows:
    case kRightWindows:
    case kNumLock:
    case kScrollLock:
      return true;
    default:
      return virtual_key >= kLeftShift && virtual_key <= kRightAlt;
  }
}

}  // namespace zvsw
