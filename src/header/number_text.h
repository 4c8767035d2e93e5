// The text of a number in the header: a sign column (blank or "-"), then at
// most seven significant digits in fixed form (no 0 before the point) or in
// exponent form.
#pragma once

#include <string>

namespace zvsw {

// Raises RunError 6 for an infinite or not-a-number value.
std::string NumberText(double value);

}  // namespace zvsw
