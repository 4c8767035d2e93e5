// The texts that the number benchmarks read: a million of each kind,
// generated the same way for the tool's arithmetic and for the long double
// reading it is compared with; and the loop that reads them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zvsw::bench {

inline constexpr std::size_t kTexts = 1000000;

// Calls `read` on every text in each iteration.
template <typename Read>
void ReadAll(benchmark::State& state, const std::vector<std::string>& texts, Read read) {
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(read(text));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
  state.counters["per_text"] = benchmark::Counter(
      static_cast<double>(texts.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Colour pairs as they stand in configuration files: small whole numbers,
// mostly written tightly, some with blanks around the comma or a tab.
inline std::vector<std::string> ColourTexts() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> foreground(0, 15);
  std::uniform_int_distribution<int> background(0, 7);
  std::uniform_int_distribution<int> layout(0, 3);
  std::vector<std::string> texts;
  texts.reserve(kTexts);
  for (std::size_t k = 0; k < kTexts; ++k) {
    const std::string fg = std::to_string(foreground(random));
    const std::string bg = std::to_string(background(random));
    switch (layout(random)) {
      case 0:
        texts.push_back(" " + fg + " , " + bg);
        break;
      case 1:
        texts.push_back(fg + ",\t" + bg);
        break;
      default:
        texts.push_back(fg + "," + bg);
        break;
    }
  }
  return texts;
}

// Decimals of 10 to 24 digits with a point, half of them with an exponent
// from -60 to 60 (or, for ExtremeDecimalTexts, from 4000 to 4950 either way,
// into the denormal range).
inline std::vector<std::string> DecimalTexts(bool extreme) {
  std::mt19937 random(extreme ? 13 : 11);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(10, 24);
  std::uniform_int_distribution<int> exponent(-60, 60);
  std::uniform_int_distribution<int> extreme_exponent(4000, 4950);
  std::vector<std::string> texts;
  texts.reserve(kTexts);
  for (std::size_t k = 0; k < kTexts; ++k) {
    std::string text;
    const int digits = length(random);
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + digit(random));
    text.insert(static_cast<std::size_t>(digits / 3), 1, '.');
    if (extreme) {
      const int e = extreme_exponent(random) - digits / 3;
      text += k % 2 == 1 ? "E" : "E-";
      text += std::to_string(e);
    } else if (k % 2 == 1) {
      text += "E" + std::to_string(exponent(random));
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

inline std::vector<std::string> LongDecimalTexts() {
  return DecimalTexts(false);
}

inline std::vector<std::string> ExtremeDecimalTexts() {
  return DecimalTexts(true);
}

}  // namespace zvsw::bench
