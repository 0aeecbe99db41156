#pragma once
// Fixture of the weekly boss progress tests: five playable floors (clear rewards 10, 12, … with first-clear
// rewards twice that), the server clock on a local backend at Thursday 25 December 2025, 22:00 UTC (the
// daily entries read the same clock), the mode unlocked, and one owned weapon selected for today's tower.
// It counts Changed, keeps every Settled result and logs the cores earned as "source amount".

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/currency/ICurrencyAnalytics.h"
#include "core/currency/LaboratoryCurrencies.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/WallClock.h"
#include "game/modes/weeklyboss/WeeklyBossCatalogTest.h"
#include "modes/entries/ContentEntryService.h"
#include "modes/weeklyboss/WeeklyBossProgress.h"
#include "online/PublisherBackend.h"
#include "online/ServerClock.h"
#include "online/ServerClockTime.h"
#include "platform/backend/LocalBackend.h"
#include "progression/Unlocks.h"
#include "progression/Weapons.h"

namespace testing_support {

class WeeklyBossProgressTest : public WeeklyBossCatalogTest {
protected:
    using Progress = quorbit::WeeklyBossProgress;
    static constexpr quorbit::WeeklyBossTowerDay Today = quorbit::WeeklyBossTowerDay::Thursday;
    static constexpr std::int64_t ThursdayEvening = 1766700000;
    static constexpr std::int64_t MondayEvening = ThursdayEvening - 3 * 86400;
    static constexpr int Floors = 5;

    void SetUp() override {
        WeeklyBossCatalogTest::SetUp();
        SetFloors(Floors);
        ASSERT_TRUE(backend_.Start());
        quorbit::PublisherBackend::SetBaseUrl(backend_.BaseUrl());
        quorbit::ServerTime::SetSource(std::make_shared<quorbit::ServerClockTime>());
        SynchronizeAt(ThursdayEvening);
        Data().Stage.SetValue(quorbit::Unlocks::WeeklyBossStage);
        weaponId_ = GrantWeapon();
        ASSERT_TRUE(Progress::SelectWeapon(Today, weaponId_));
        quorbit::LaboratoryCurrencies::SetAnalytics(std::make_shared<EarningsLog>(earnings_));
        Progress::Changed().Add([this] { ++changed_; });
        Progress::Settled().Add(
            [this](const quorbit::WeeklyBossSettlementResult& result) { settled_.push_back(result); });
    }

    static quorbit::PlayerData& Data() { return quorbit::ProcessPlayerData(); }

    // Floors 1…count, all playable; floor f clears for 8 + 2f and first-clears for twice that.
    void SetFloors(int count) {
        std::string monsters = "Floor,Monster_Hp\n";
        std::string rewards = std::string(RewardHeader) + "\n";
        for (int floor = 1; floor <= count; ++floor) {
            monsters += std::to_string(floor) + "," + std::to_string(1000 * floor) + "\n";
            rewards += RewardLine(floor, std::to_string(8 + 2 * floor), std::to_string(16 + 4 * floor)) + "\n";
        }
        SetTables(monsters, rewards);
    }

    // The server clock forgets its time and learns unixSeconds from the backend.
    void SynchronizeAt(std::int64_t unixSeconds) {
        serverTime_ = unixSeconds;
        engine::WallClock::SetUtcNow(static_cast<double>(unixSeconds));
        quorbit::ServerClock::ResetStatics();
        quorbit::ServerClock::RequestSynchronization();
        ASSERT_TRUE(engine::FrameLoop().RunUntil([] { return quorbit::ServerClock::IsSynchronized(); }, 10));
    }

    // A new grade-B weapon's id.
    static std::int32_t GrantWeapon() {
        EXPECT_TRUE(quorbit::Weapons::Grant(quorbit::WeaponGrade::B, quorbit::WeaponType::Laser));
        return quorbit::Weapons::Owned().back().Id;
    }

    static void StoreClears(const char* key, quorbit::WeeklyBossTowerDay day, std::int32_t value) {
        Data().ContentClears.Set(std::string(key) + std::to_string(static_cast<int>(day)), value);
    }
    static void UseEntries(quorbit::WeeklyBossTowerDay day, std::int32_t used) {
        quorbit::ContentEntryService::RefreshDailyState();
        Data().ContentEntryCountsDaily.Set(Progress::EntryKey(day), used);
    }

    // Begins a battle of today's tower, which must succeed.
    static quorbit::WeeklyBossRun Begin() {
        quorbit::WeeklyBossRun run;
        quorbit::WeeklyBossEntryFailure failure{};
        EXPECT_TRUE(Progress::TryBegin(run, failure));
        EXPECT_EQ(failure, quorbit::WeeklyBossEntryFailure::None);
        return run;
    }

    static std::int32_t Purple() {
        return quorbit::LaboratoryCurrencies::Amount(quorbit::LaboratoryCurrencyType::PurpleCore);
    }

    std::int32_t weaponId_ = 0;
    int changed_ = 0;
    std::vector<quorbit::WeeklyBossSettlementResult> settled_;
    std::vector<std::string> earnings_;

private:
    class EarningsLog final : public quorbit::ICurrencyAnalytics {
    public:
        explicit EarningsLog(std::vector<std::string>& log) : log_(log) {}
        void CurrencyEarn(std::string_view, std::string_view source, std::int64_t amount, std::int64_t) override {
            log_.push_back(std::string(source) + " " + std::to_string(amount));
        }
        void CurrencySpend(std::string_view, std::string_view, std::int64_t, std::int64_t) override {}

    private:
        std::vector<std::string>& log_;
    };

    std::atomic<std::int64_t> serverTime_{ThursdayEvening};
    platform::LocalBackend backend_{{.clock = [this] { return serverTime_.load(); }}};
};

}  // namespace testing_support
