// The longest text the tool builds: a configuration line, a doubled value, a
// statement. A longer one raises RunError 15 (kTextTooLong).
#pragma once

namespace zvsw {

inline constexpr int kMaxTextLength = 32750;

}  // namespace zvsw
