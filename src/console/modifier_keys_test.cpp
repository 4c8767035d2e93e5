#include "console/modifier_keys.h"

#include <gtest/gtest.h>

namespace zvsw {
namespace {

TEST(ModifierKeysTest, ModifiersAloneAreNoKey) {
  // Shift, Ctrl, Alt, Caps Lock, left and right Windows, Num Lock, Scroll
  // Lock, then left/right Shift, Ctrl, Alt.
  for (unsigned key : {0x10u, 0x11u, 0x12u, 0x14u, 0x5Bu, 0x5Cu, 0x90u, 0x91u, 0xA0u, 0xA1u, 0xA2u,
                       0xA3u, 0xA4u, 0xA5u}) {
    EXPECT_TRUE(IsModifierOnlyKey(key)) << std::hex << key;
  }
}

TEST(ModifierKeysTest, EveryOtherKeyCounts) {
  // Cancel (Ctrl+Break), Backspace, Enter, Pause, Escape, Space, Up, A, the
  // context-menu key next to the Windows keys, numpad 0, F5, F24, the
  // browser Back key just past the right Alt, OEM keys, 0.
  for (unsigned key : {0x03u, 0x08u, 0x0Du, 0x13u, 0x1Bu, 0x20u, 0x26u, 0x41u, 0x5Du, 0x60u, 0x74u,
                       0x87u, 0xA6u, 0xBAu, 0xE2u, 0x00u}) {
    EXPECT_FALSE(IsModifierOnlyKey(key)) << std::hex << key;
  }
}

}  // namespace
}  // namespace zvsw
