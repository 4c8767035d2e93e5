#include "config/value_fields.h"

#include <cmath>
#include <cstddef>

#include "config/parse_number.h"
#include "ground/run_error.h"

namespace zvsw {
namespace {

std::size_t FindComma(std::string_view value, std::size_t from) {
  const std::size_t comma = value.find(',', from);
  if (comma == std::string_view::npos) throw RunError(kMissingComma);
  return comma;
}

// Rounds to the nearest single-precision value; magnitudes that round past
// the largest finite one become infinite (and NumberText then refuses them).
float RoundToSingle(long double value) {
  // Halfway between the largest finite single value and 2^128; a tie there
  // rounds to the even neighbour, which is the infinite one.
  constexpr long double kOverflowBound = 0x1p128L - 0x1p103L;
  if (std::fabs(value) >= kOverflowBound) {
    return std::signbit(value) ? -HUGE_VALF : HUGE_VALF;
  }
  return static_cast<float>(value);
}

}  // namespace

std::pair<std::string_view, std::string_view> SplitPair(std::string_view value) {
  const std::size_t comma = FindComma(value, 0);
  return {value.substr(0, comma), value.substr(comma + 1)};
}

std::array<std::string_view, 3> SplitTriple(std::string_view value) {
  const std::size_t first = FindComma(value, 0);
  const std::size_t second = FindComma(value, first + 1);
  return {value.substr(0, first), value.substr(first + 1, second - first - 1),
          value.substr(second + 1)};
}

float ColourValue(std::string_view value) {
  const auto [foreground, background] = SplitPair(value);
  const long double colour = 16.0L * ParseNumber(background) + ParseNumber(foreground);
  return RoundToSingle(colour);
}

}  // namespace zvsw
