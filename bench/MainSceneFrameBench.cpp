// A frame of the booted game once its main scene has settled: the idle stage plays with the starter weapon.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "platform/files/DataPaths.h"
#include "root/App.h"
#include "support/TempFolder.h"

namespace {

void BM_MainSceneIdleFrame(benchmark::State& state) {
    const testing_support::TempFolder data;
    engine::Engine::ResetStatics();
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    platform::DataPaths::SetDataFolder(data.Path());
    quorbit::App app;
    const bool booted = app.Start({}) && engine::FrameLoop().RunUntil(
        [] { return engine::SceneManager::GetActiveScene().Name() == "Main" && halvicorn::Boot::IsCompleted(); }, 60);
    if (!booted) {
        state.SkipWithError("the game did not reach the main scene");
        engine::Engine::ResetStatics();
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
    engine::Engine::ResetStatics();
}
BENCHMARK(BM_MainSceneIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
