// Cutting a value text at its commas, and reading a colour pair.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace zvsw {

// The text before the first comma and the text after it (further commas
// included). Raises RunError 5 when there is no comma.
std::pair<std::string_view, std::string_view> SplitPair(std::string_view value);

// The texts before the first comma, between the first two, and after the
// second. Raises RunError 5 when there are fewer than two commas.
std::array<std::string_view, 3> SplitTriple(std::string_view value);

// ParseNumber(foreground) + 16 * ParseNumber(background) in extended precision,
// rounded once to single precision. Raises RunError 5 when there is no comma.
float ColourValue(std::string_view value);

}  // namespace zvsw
