#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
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
// cap (over two billion of each) and eight hours of kills, against the boot that replays nothing. The same
// for a save made by hand to walk as far as it can, with the laboratory's offline research at the largest
// level, a catch-up to the largest stage and last seen at 1: the boot whose replay walks the stages until
// its budget is spent.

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
constexpr int Largest = std::numeric_limits<std::int32_t>::max();

// The local backend's clock is the wall clock.
std::int64_t NowUnix() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

// What the save holds besides the largest gold and a starter weapon.
struct SaveShape {
    std::int64_t lastSeenUnix = 0;
    int offlineResearchLevel = 0;
    int catchUpTarget = 0;
};

SaveShape AwayFor(std::int64_t seconds) { return {.lastSeenUnix = NowUnix() - seconds}; }

SaveShape MadeByHand(std::int64_t lastSeenUnix) {
    return {.lastSeenUnix = lastSeenUnix, .offlineResearchLevel = Largest, .catchUpTarget = Largest};
}

// Writes the save into the folder as an earlier session would have left it: the largest gold, a starter
// weapon equipped, and the shape's last-seen time, offline research level and catch-up target.
void WriteLargestGoldSave(const std::filesystem::path& folder, const SaveShape& shape) {
    engine::Engine::ResetStatics();
    platform::DataPaths::SetDataFolder(folder);
    quorbit::PlayerData& data = quorbit::ProcessPlayerData();
    data.StarterGranted.SetValue(1);
    data.OwnedWeapons.Add(quorbit::EncodeWeapon({1, quorbit::WeaponGrade::D, quorbit::WeaponType::Projectile}));
    data.EquippedWeapons.Add("1");
    data.GoldBig.SetValue(quorbit::BigNumber(1, Largest).ToString());
    data.LastSeenUnix.SetValue(shape.lastSeenUnix);
    if (shape.offlineResearchLevel > 0)
        data.LaboratoryResearchLevels.Set("LAB_OFFLINE_TIME_2", shape.offlineResearchLevel);
    if (shape.catchUpTarget > 0)
        data.PermanentUnlocks.Set(std::string(quorbit::TimeX2Boost::TargetStageKey), shape.catchUpTarget);
    halvicorn::Save::SaveAll();
    engine::Engine::ResetStatics();
}

struct TimedBoot {
    double milliseconds = 0;
    quorbit::OfflineProgressResult offline;
    bool ready = false;
};

// One start-up over a new folder holding the save, timed from the statics' reset to the boot's end.
TimedBoot BootOverLargestGoldSave(const SaveShape& shape) {
    const testing_support::TempFolder data;  // never the machine's own data folder
    WriteLargestGoldSave(data.Path(), shape);
    const auto start = std::chrono::steady_clock::now();
    const bench_support::BootedGame game(data.Path(), [] { return halvicorn::Boot::IsCompleted(); });
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), quorbit::OfflineProgress::LastResult(), game.Ready()};
}

// Boots over the away save every iteration, timed, and as often over the same save without time away, with
// the mean times and their ratio as counters; the last boot away, or none (the run skipped) when a boot did
// not come up, the one away replayed nothing or the one without time away replayed time.
std::optional<TimedBoot> BootAgainstStaying(benchmark::State& state, const std::function<SaveShape()>& away,
                                            const std::function<SaveShape()>& stayed) {
    TimedBoot last;
    double awayMs = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        last = BootOverLargestGoldSave(away());
        state.SetIterationTime(last.milliseconds / 1000);
        awayMs += last.milliseconds;
        ++rounds;
    }
    if (!last.ready || !last.offline.HasProgress()) {
        state.SkipWithError("the start-up did not boot, or replayed nothing");
        return std::nullopt;
    }
    double stayedMs = 0;
    for (std::int64_t round = 0; round < rounds; ++round) {
        const TimedBoot boot = BootOverLargestGoldSave(stayed());
        if (!boot.ready || boot.offline.HasProgress()) {
            state.SkipWithError("the start-up without time away did not boot, or replayed time");
            return std::nullopt;
        }
        stayedMs += boot.milliseconds;
    }
    state.counters["boot_ms"] = awayMs / static_cast<double>(rounds);
    state.counters["no_time_away_ms"] = stayedMs / static_cast<double>(rounds);
    state.counters["ratio"] = awayMs / stayedMs;
    return last;
}

void BM_BootOverLargestGoldNineHoursAway(benchmark::State& state) {
    const std::optional<TimedBoot> away = BootAgainstStaying(
        state, [] { return AwayFor(NineHours); }, [] { return AwayFor(0); });
    if (!away) return;
    if (away->offline.AfterAttackLevel() != quorbit::OfflineUpgradeSimulator::LevelCap) {
        state.SkipWithError("the start-up did not replay the time away up to the level cap");
        return;
    }
    state.counters["replayed_s"] = static_cast<double>(away->offline.AwaySeconds());
}
BENCHMARK(BM_BootOverLargestGoldNineHoursAway)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BootOverHandMadeSaveWithAFarCatchUp(benchmark::State& state) {
    const std::optional<TimedBoot> away = BootAgainstStaying(
        state, [] { return MadeByHand(1); }, [] { return MadeByHand(NowUnix()); });
    if (!away) return;
    if (away->offline.AfterStage() <= 1 || away->offline.StageCapped()) {
        state.SkipWithError("the start-up did not walk the stages short of the catch-up");
        return;
    }
    state.counters["end_stage"] = away->offline.AfterStage();
}
BENCHMARK(BM_BootOverHandMadeSaveWithAFarCatchUp)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
