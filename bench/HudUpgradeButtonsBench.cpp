// A change of the gold balance heard by the HUD's three upgrade buttons when nothing they show changes
// (gold stays far above every cost, so affordability, fill and level are as drawn), the balance kept in memory.
// The baseline is the same change with no listener, timed in the same run; the ratio is the heard change over it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "InMemoryGold.h"
#include "core/ui/HudUiObjects.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "support/UpgradeButtonsHud.h"
#include "ui/hud/HudUpgradeButtons.h"

namespace {

double NanosecondsPerChange(const std::function<void()>& change) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int changes = 0;
    while (changes < 1000 || Clock::now() - start < std::chrono::milliseconds(100)) {
        change();
        ++changes;
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / changes;
}

void BM_GoldChangeHeardByUpgradeButtons(benchmark::State& state) {
    engine::Engine::ResetStatics();
    engine::Resources::SetRoot(std::filesystem::path(QUORBIT_ASSETS_DIR));
    bench_support::InMemoryGold gold;
    const double bareNs = NanosecondsPerChange([&gold] { gold.Change(); });

    quorbit::HudUiObjects hud;
    hud.Initialize(&testing_support::UpgradeButtonsHud::Create());
    quorbit::HudUpgradeButtons buttons;
    buttons.Initialize(hud);
    engine::Engine::Tick(1.0 / 60.0);

    for (auto _ : state) gold.Change();

    const double heardNs = NanosecondsPerChange([&gold] { gold.Change(); });
    state.counters["bare_change_ns"] = bareNs;
    state.counters["heard_change_ns"] = heardNs;
    state.counters["ratio_to_bare"] = heardNs / bareNs;
    buttons.Dispose();
    engine::Engine::ResetStatics();
}
BENCHMARK(BM_GoldChangeHeardByUpgradeButtons)->Unit(benchmark::kMicrosecond);

}  // namespace
