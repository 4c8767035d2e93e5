// Costs of reading colour values and decimal numbers and of writing number
// texts. Each iteration goes over a million prepared texts; "per_text" is the
// time of one call. On x86-64 the same texts are also read by the long double
// reading that the tool's own arithmetic replaced (reference_bench.cpp).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/value_fields.h"
#include "header/number_text.h"
#include "number/parse_number.h"
#include "number_texts.h"

namespace zvsw::bench {
namespace {

void BM_ColourValue(benchmark::State& state) {
  ReadAll(state, ColourTexts(), [](const std::string& text) { return ColourValue(text); });
}
BENCHMARK(BM_ColourValue)->Unit(benchmark::kMillisecond);

void BM_ParseNumberLongDecimal(benchmark::State& state) {
  ReadAll(state, LongDecimalTexts(), [](const std::string& text) { return ParseNumber(text); });
}
BENCHMARK(BM_ParseNumberLongDecimal)->Unit(benchmark::kMillisecond);

void BM_ParseNumberExtremeExponent(benchmark::State& state) {
  ReadAll(state, ExtremeDecimalTexts(), [](const std::string& text) { return ParseNumber(text); });
}
BENCHMARK(BM_ParseNumberExtremeExponent)->Unit(benchmark::kMillisecond);

void BM_NumberTextOfColourValues(benchmark::State& state) {
  std::vector<double> values(kTexts);
  for (std::size_t k = 0; k < kTexts; ++k) values[k] = static_cast<double>(k % 256);
  for (auto _ : state) {
    for (const double value : values) benchmark::DoNotOptimize(NumberText(value));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_NumberTextOfColourValues)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zvsw::bench
