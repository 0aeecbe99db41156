#include <benchmark/benchmark.h>

#include "engine/core/Event.h"

namespace {

void BM_EventRaise(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) event.Add([&](int v) { sum += v; });
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(16);

}  // namespace
