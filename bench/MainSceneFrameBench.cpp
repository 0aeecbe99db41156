// Frames 600 to 1200 of the booted game's play, once its main scene has settled: the idle stage plays with
// the starter weapon. A steady frame should allocate nothing.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "BootedGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"

namespace {

constexpr std::int64_t FirstFrame = 600;
constexpr std::int64_t MeasuredFrames = 600;

void BM_MainSceneIdleFrame(benchmark::State& state) {
    const bench_support::BootedGame game(
        [] { return engine::SceneManager::GetActiveScene().Name() == "Main" && halvicorn::Boot::IsCompleted(); });
    if (!game.Ready()) {
        state.SkipWithError("the game did not reach the main scene");
        return;
    }
    while (engine::Time::FrameCount() < FirstFrame) engine::Engine::Tick(1.0 / 60.0);

    // Counted around each frame alone: the benchmark's own loop allocates as it starts and stops.
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench_support::AllocationCount();
        engine::Engine::Tick(1.0 / 60.0);
        allocations += bench_support::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MainSceneIdleFrame)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
