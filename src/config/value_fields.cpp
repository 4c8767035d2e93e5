#include "config/value_fields.h"

#include <cstddef>

#include "ground/run_error.h"
#include "number/parse_number.h"

namespace zvsw {
namespace {

std::size_t FindComma(std::string_view value, std::size_t from) {
  const std::size_t comma = value.find(',', from);
  if (comma == std::string_view::npos) throw RunError(kMissingComma);
  return comma;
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
  // 16 x background is exact unless it passes the extended range (then it is
  // infinite); the sum rounds once to 64 bits and then once to single
  // precision, where magnitudes beyond its range become infinite (and the
  // number text refuses them).
  const ExtendedNumber colour = ParseNumber(background).TimesSixteen() + ParseNumber(foreground);
  return colour.ToSingle();
}

}  // namespace zvsw
