#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/data/GameData.h"
#include "core/data/GameDataSchedule.h"
#include "core/data/LocalGameDataSource.h"
#include "core/rewards/Rewards.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "platform/files/DataPaths.h"
#include "progression/FeatureBalanceConfig.h"
#include "progression/ItemText.h"
#include "progression/OfflineCombatRates.h"
#include "progression/OfflineLimits.h"
#include "progression/OfflineRatesCache.h"
#include "progression/OfflineReplay.h"
#include "progression/RewardProgression.h"
#include "progression/TimeX2Boost.h"
#include "support/TempFolder.h"
#include "world/formations/StageFormationProgress.h"

// The replay of the longest window the balance asset allows, from stage 1 with three starter weapons
// and a catch-up to stage 60 pending, over the shipped design data: the replay as offline progress runs
// it (its rates cached by level) against the same replay asking the player's equipment, upgrades and
// bonuses again for every kill. The time is per replay, with the baseline's time and the ratio as
// counters.

namespace {

constexpr int CatchUpStage = 60;

struct Setup {
    double seconds = 0;
    std::int32_t cap = 1;
};

Setup Prepare(const std::filesystem::path& dataFolder) {
    engine::Engine::ResetStatics();
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    platform::DataPaths::SetDataFolder(dataFolder);
    quorbit::GameData::SetSource(std::make_shared<quorbit::LocalGameDataSource>());
    quorbit::GameDataSchedule::LoadAll([](int, int) {});
    quorbit::StageFormationProgress::Install();
    quorbit::Rewards::SetProgression(std::make_shared<quorbit::RewardProgression>());
    quorbit::PlayerData& data = quorbit::ProcessPlayerData();
    for (int id = 1; id <= 3; ++id) {
        data.OwnedWeapons.Add(quorbit::EncodeWeapon({id, quorbit::WeaponGrade::D, quorbit::WeaponType::Projectile}));
        data.EquippedWeapons.Add(std::to_string(id));
    }
    data.PermanentUnlocks.Set(std::string(quorbit::TimeX2Boost::TargetStageKey), CatchUpStage);
    const auto balance = quorbit::FeatureBalanceConfig::Load();
    return {static_cast<double>(quorbit::OfflineLimits::MaximumOfflineSeconds(balance->OfflineReward())),
            quorbit::OfflineLimits::StageCap(1)};
}

quorbit::OfflineReplayOutcome Replay(quorbit::IOfflineRates& rates, const Setup& setup) {
    return quorbit::OfflineReplay::Simulate(rates, setup.seconds, 1, setup.cap, quorbit::OfflineSnapshot{},
                                            quorbit::BigNumber::Zero);
}

quorbit::OfflineReplayOutcome CachedReplay(const Setup& setup) {
    quorbit::OfflineCombatRates live;
    quorbit::OfflineRatesCache cached(live);
    return Replay(cached, setup);
}

double MillisecondsPerReplay(const std::function<void()>& replay) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int rounds = 0;
    while (rounds < 3 || Clock::now() - start < std::chrono::milliseconds(200)) {
        replay();
        ++rounds;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / rounds;
}

void BM_OfflineReplayLongestWindow(benchmark::State& state) {
    const testing_support::TempFolder data;  // a new player's save, never the machine's own
    const Setup setup = Prepare(data.Path());
    quorbit::OfflineReplayOutcome outcome;
    for (auto _ : state) {
        outcome = CachedReplay(setup);
        benchmark::DoNotOptimize(outcome);
    }

    const double naiveMs = MillisecondsPerReplay([&setup] {
        quorbit::OfflineCombatRates live;
        benchmark::DoNotOptimize(Replay(live, setup));
    });
    const double replayMs = MillisecondsPerReplay([&setup] { benchmark::DoNotOptimize(CachedReplay(setup)); });
    state.counters["window_s"] = setup.seconds;
    state.counters["kills"] = outcome.kills;
    state.counters["end_stage"] = outcome.snapshot.Stage;
    state.counters["replay_ms"] = replayMs;
    state.counters["uncached_ms"] = naiveMs;
    state.counters["times_faster"] = naiveMs / replayMs;
    engine::Engine::ResetStatics();
}
BENCHMARK(BM_OfflineReplayLongestWindow)->Unit(benchmark::kMillisecond);

}  // namespace
