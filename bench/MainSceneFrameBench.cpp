// A frame of the booted game once its main scene has settled: the idle stage plays with the starter weapon.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BootedGame.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"

namespace {

void BM_MainSceneIdleFrame(benchmark::State& state) {
    const bench_support::BootedGame game(
        [] { return engine::SceneManager::GetActiveScene().Name() == "Main" && halvicorn::Boot::IsCompleted(); });
    if (!game.Ready()) {
        state.SkipWithError("the game did not reach the main scene");
        return;
    }
    // Let whatever the scene starts with settle.
    engine::Engine::Advance(1.0);

    std::int64_t frames = 0;
    const std::uint64_t allocationsBefore = bench_support::AllocationCount();
    for (auto _ : state) {
        engine::Engine::Tick(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_MainSceneIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
