// The texts of parse_bench.cpp read by the long double reading (x87 format,
// strtold) that the tool's own extended arithmetic replaced, for the figures
// side by side. Built on x86-64 only.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "number_texts.h"
#include "reference/long_double_number.h"

namespace zvsw::bench {
namespace {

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

void BM_ColourValueLongDouble(benchmark::State& state) {
  ReadAll(state, ColourTexts(),
          [](const std::string& text) { return reference::LongDoubleColourValue(text); });
}
BENCHMARK(BM_ColourValueLongDouble)->Unit(benchmark::kMillisecond);

void BM_ParseNumberLongDecimalLongDouble(benchmark::State& state) {
  ReadAll(state, LongDecimalTexts(),
          [](const std::string& text) { return reference::LongDoubleParseNumber(text); });
}
BENCHMARK(BM_ParseNumberLongDecimalLongDouble)->Unit(benchmark::kMillisecond);

void BM_ParseNumberExtremeExponentLongDouble(benchmark::State& state) {
  ReadAll(state, ExtremeDecimalTexts(),
          [](const std::string& text) { return reference::LongDoubleParseNumber(text); });
}
BENCHMARK(BM_ParseNumberExtremeExponentLongDouble)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zvsw::bench
