#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "engine/text/Format.h"

namespace {

// The shapes the game formats most: a log line with text and counts, a padded index, a key pair and a
// price with group separators.
void BM_FormatLogLine(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine::Format("[Halvicorn.Boot] {0}: attempt {1}/{2} timed out after {3:F1}s.", "GameData", 2, 3, 12.5));
}
BENCHMARK(BM_FormatLogLine);

void BM_FormatPaddedIndex(benchmark::State& state) {
    std::size_t number = 7;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Format("SFX_{0:00}", number));
}
BENCHMARK(BM_FormatPaddedIndex);

void BM_FormatKeyPair(benchmark::State& state) {
    const std::string placement = "stage_clear";
    for (auto _ : state) benchmark::DoNotOptimize(engine::Format("{0}:{1}", "Rewarded", placement));
}
BENCHMARK(BM_FormatKeyPair);

void BM_FormatPrice(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::Format("{0:N0}", 12900.0));
}
BENCHMARK(BM_FormatPrice);

}  // namespace
