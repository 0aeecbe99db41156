#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "BootedGame.h"

#include "core/data/GameData.h"
#include "core/data/GameDataSchedule.h"
#include "core/data/LocalGameDataSource.h"
#include "core/rewards/Rewards.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "framework/boot/Boot.h"
#include "framework/save/Save.h"
#include "platform/files/DataPaths.h"
#include "progression/FeatureBalanceConfig.h"
#include "progression/ItemText.h"
#include "progression/OfflineCombatRates.h"
#include "progression/OfflineLimits.h"
#include "progression/OfflineProgress.h"
#include "progression/OfflineRatesCache.h"
#include "progression/OfflineReplay.h"
#include "progression/OfflineUpgradeSimulator.h"
#include "progression/RewardProgression.h"
#include "progression/TimeX2Boost.h"
#include "support/TempFolder.h"
#include "world/formations/StageFormationProgress.h"

// The replay of the longest window the balance asset allows, from stage 1 with three starter weapons
// and a catch-up to stage 60 pending, over the shipped design data: the replay as offline progress runs
// it (its rates cached by level) against the same replay asking the player's equipment, upgrades and
// bonuses again for every kill. The time is per replay, with the baseline's time and the ratio as
// counters.
//
// And the start-up over a save holding the largest gold with a starter weapon, nine hours away, against
// the start-up over the same save without time away: the boot whose replay buys every gold level up to the
// cap (over two billion of each) and eight hours of kills, against the boot that replays nothing.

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

constexpr std::int64_t NineHours = 9 * 3600;

// Writes the save into the folder as a player's earlier session would have left it: the largest gold,
// a starter weapon equipped, last seen awaySeconds before now (the local backend's clock is the wall
// clock).
void WriteLargestGoldSave(const std::filesystem::path& folder, std::int64_t awaySeconds) {
    engine::Engine::ResetStatics();
    platform::DataPaths::SetDataFolder(folder);
    quorbit::PlayerData& data = quorbit::ProcessPlayerData();
    data.StarterGranted.SetValue(1);
    data.OwnedWeapons.Add(quorbit::EncodeWeapon({1, quorbit::WeaponGrade::D, quorbit::WeaponType::Projectile}));
    data.EquippedWeapons.Add("1");
    data.GoldBig.SetValue(quorbit::BigNumber(1, std::numeric_limits<std::int32_t>::max()).ToString());
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    data.LastSeenUnix.SetValue(std::chrono::duration_cast<std::chrono::seconds>(now).count() - awaySeconds);
    halvicorn::Save::SaveAll();
    engine::Engine::ResetStatics();
}

struct TimedBoot {
    double milliseconds = 0;
    quorbit::OfflineProgressResult offline;
    bool ready = false;
};

// One start-up over a new folder holding the save, timed from the statics' reset to the boot's end.
TimedBoot BootOverLargestGoldSave(std::int64_t awaySeconds) {
    const testing_support::TempFolder data;  // never the machine's own data folder
    WriteLargestGoldSave(data.Path(), awaySeconds);
    const auto start = std::chrono::steady_clock::now();
    const bench_support::BootedGame game(data.Path(), [] { return halvicorn::Boot::IsCompleted(); });
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), quorbit::OfflineProgress::LastResult(), game.Ready()};
}

void BM_BootOverLargestGoldNineHoursAway(benchmark::State& state) {
    TimedBoot away;
    double awayMs = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        away = BootOverLargestGoldSave(NineHours);
        state.SetIterationTime(away.milliseconds / 1000);
        awayMs += away.milliseconds;
        ++rounds;
    }
    if (!away.ready || !away.offline.HasProgress() ||
        away.offline.AfterAttackLevel() != quorbit::OfflineUpgradeSimulator::LevelCap) {
        state.SkipWithError("the start-up did not replay the time away up to the level cap");
        return;
    }
    double stayedMs = 0;
    for (std::int64_t round = 0; round < rounds; ++round) {
        const TimedBoot stayed = BootOverLargestGoldSave(0);
        if (!stayed.ready || stayed.offline.HasProgress()) {
            state.SkipWithError("the start-up without time away did not boot, or replayed time");
            return;
        }
        stayedMs += stayed.milliseconds;
    }
    state.counters["boot_ms"] = awayMs / static_cast<double>(rounds);
    state.counters["no_time_away_ms"] = stayedMs / static_cast<double>(rounds);
    state.counters["ratio"] = awayMs / stayedMs;
    state.counters["replayed_s"] = static_cast<double>(away.offline.AwaySeconds());
}
BENCHMARK(BM_BootOverLargestGoldNineHoursAway)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
