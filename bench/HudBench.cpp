// The whole HUD in the booted game, once a player's taps have closed its login popups. A gold change is heard
// by every part that shows gold; with nothing to redraw it should cost little over the wallet's own change,
// timed in the same run with the HUD destroyed, the balances kept in memory on both sides. A HUD frame is the
// main scene's frame while the HUD runs its 15 Hz tick, against the same frame with the HUD's object switched
// off; its allocations are counted around each frame alone.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "AllocationCounter.h"
#include "BootedGame.h"
#include "InMemoryGold.h"
#include "ThreadCpuClock.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "root/Main.h"
#include "support/LoginPopupCloser.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double FrameSeconds = 1.0 / 60.0;

bool HudBuilt() {
    return halvicorn::Boot::IsCompleted() && engine::SceneManager::GetActiveScene().Name() == "Main" &&
           quorbit::Main::UI() && quorbit::Main::UI()->Hud();
}

// The HUD once its login popups are closed; none, with the benchmark skipped, when the game gets no further.
quorbit::UI_Hud* ReadyHud(const bench_support::BootedGame& game, benchmark::State& state) {
    if (game.Ready() && testing_support::LoginPopupCloser().CloseAll()) return quorbit::Main::UI()->Hud();
    state.SkipWithError("the HUD did not close its login popups");
    return nullptr;
}

// Time per call, on the wall clock and on the thread's CPU clock.
struct PerCall {
    double wallUs = 0;
    double cpuUs = 0;
};

template <typename Call>
PerCall MicrosPerCall(int calls, Call&& call) {
    const auto start = Clock::now();
    const double cpuStart = bench_support::ThreadCpuMicroseconds();
    for (int i = 0; i < calls; ++i) call();
    const double cpuUs = bench_support::ThreadCpuMicroseconds() - cpuStart;
    return {std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls, cpuUs / calls};
}

PerCall MicrosPerGoldChange(bench_support::InMemoryGold& gold) {
    return MicrosPerCall(2000, [&gold] { gold.Change(); });
}

PerCall MicrosPerFrame() {
    return MicrosPerCall(1200, [] { engine::Engine::Tick(FrameSeconds); });
}

void BM_HudHearsAGoldChange(benchmark::State& state) {
    const bench_support::BootedGame game(HudBuilt);
    quorbit::UI_Hud* hud = ReadyHud(game, state);
    if (!hud) return;
    bench_support::InMemoryGold gold;
    gold.Change();
    engine::Engine::Tick(FrameSeconds);

    for (auto _ : state) gold.Change();

    const PerCall heard = MicrosPerGoldChange(gold);
    engine::SceneGraph::Destroy(&hud->GetGameObject());
    engine::Engine::Tick(FrameSeconds);
    const PerCall bare = MicrosPerGoldChange(gold);
    state.counters["heard_us"] = heard.wallUs;
    state.counters["no_hud_us"] = bare.wallUs;
    state.counters["ratio_to_no_hud"] = heard.wallUs / bare.wallUs;
    state.counters["cpu_ratio_to_no_hud"] = heard.cpuUs / bare.cpuUs;
}
BENCHMARK(BM_HudHearsAGoldChange)->Unit(benchmark::kMicrosecond);

void BM_HudFrame(benchmark::State& state) {
    const bench_support::BootedGame game(HudBuilt);
    quorbit::UI_Hud* hud = ReadyHud(game, state);
    if (!hud) return;
    // Past the start's one-off work: the first waves and the HUD's first ticks.
    engine::Engine::Advance(10.0);

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench_support::AllocationCount();
        engine::Engine::Tick(FrameSeconds);
        allocations += bench_support::AllocationCount() - before;
    }
    const PerCall withHud = MicrosPerFrame();
    hud->GetGameObject().SetActive(false);
    const PerCall hudOff = MicrosPerFrame();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["hud_frame_us"] = withHud.wallUs;
    state.counters["hud_off_us"] = hudOff.wallUs;
    state.counters["ratio_to_hud_off"] = withHud.wallUs / hudOff.wallUs;
    state.counters["cpu_ratio_to_hud_off"] = withHud.cpuUs / hudOff.cpuUs;
}
BENCHMARK(BM_HudFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
