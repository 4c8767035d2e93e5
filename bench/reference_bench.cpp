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
