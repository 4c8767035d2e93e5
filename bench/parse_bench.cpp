// Costs of reading colour values and decimal numbers and of writing number
// texts. Each iteration goes over a million prepared texts.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "config/parse_number.h"
#include "config/value_fields.h"
#include "header/number_text.h"

namespace {

constexpr std::size_t kTexts = 1000000;

// Colour pairs as they stand in configuration files: small whole numbers,
// mostly written tightly, some with blanks around the comma or a tab.
std::vector<std::string> ColourTexts() {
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

// Decimals of 10 to 24 digits with a point, some with an exponent.
std::vector<std::string> LongDecimalTexts() {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(10, 24);
  std::uniform_int_distribution<int> exponent(-60, 60);
  std::vector<std::string> texts;
  texts.reserve(kTexts);
  for (std::size_t k = 0; k < kTexts; ++k) {
    std::string text;
    const int digits = length(random);
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + digit(random));
    text.insert(static_cast<std::size_t>(digits / 3), 1, '.');
    if (k % 2 == 1) text += "E" + std::to_string(exponent(random));
    texts.push_back(std::move(text));
  }
  return texts;
}

void BM_ColourValue(benchmark::State& state) {
  const std::vector<std::string> texts = ColourTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(zvsw::ColourValue(text));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_ColourValue)->Unit(benchmark::kMillisecond);

void BM_ParseNumberLongDecimal(benchmark::State& state) {
  const std::vector<std::string> texts = LongDecimalTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(zvsw::ParseNumber(text));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_ParseNumberLongDecimal)->Unit(benchmark::kMillisecond);

void BM_NumberTextOfColourValues(benchmark::State& state) {
  std::vector<double> values(kTexts);
  for (std::size_t k = 0; k < kTexts; ++k) values[k] = static_cast<double>(k % 256);
  for (auto _ : state) {
    for (const double value : values) benchmark::DoNotOptimize(zvsw::NumberText(value));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_NumberTextOfColourValues)->Unit(benchmark::kMillisecond);

}  // namespace
