#pragma once
// The content controller with the weekly boss open: an interface manager and its result panel, the weekly
// boss screens and tables (Monday pays purple cores: 14 for a floor-3 clear, 28 more on its first clear),
// the shipped sprites and renderer template of the arena with an intro of a fifth of a second in place of
// the shipped one, and today's tower (Monday) at floor 3 with an owned weapon selected. The arena's own
// template ships only with ShipArena.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/currency/LaboratoryCurrencies.h"
#include "core/save/ProcessPlayerData.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "game/modes/ContentControllerTest.h"
#include "modes/weeklyboss/WeeklyBossDataCatalog.h"
#include "modes/weeklyboss/WeeklyBossDebugArena.h"
#include "modes/weeklyboss/WeeklyBossProgress.h"
#include "online/IAccountSessionTimeSource.h"
#include "online/ServerClock.h"
#include "progression/ItemText.h"

namespace quorbit {

// The server clock's time from a session check that answers the fixture's day at once.
class SessionTimeAt final : public IAccountSessionTimeSource {
public:
    explicit SessionTimeAt(std::int64_t seconds) : seconds_(seconds) {}
    bool IsUsable() const override { return true; }
    engine::Task<std::optional<std::int64_t>> CheckSessionAsync() override { co_return seconds_; }

private:
    std::int64_t seconds_;
};

class ContentControllerWeeklyBossTest : public ContentControllerTest {
protected:
    static constexpr std::int32_t WeaponId = 7;
    static constexpr int Floor = 3;

    void SetUp() override {
        ContentControllerTest::SetUp();
        ShipWeeklyBossAssets();
        ServiceRootUI::Set(&ui_);
        ServerClock::SetAccountSessionTimeSource(std::make_shared<SessionTimeAt>(*clock_->now));  // a Monday
        ServerClock::RequestSynchronization();
        for (int frame = 0; frame < 10 && !ServerClock::IsSynchronized(); ++frame) Frame();
        ASSERT_TRUE(ServerClock::IsSynchronized());
        ProcessPlayerData().PermanentUnlocks.Set("Feature:WeeklyBoss", 1);
        ProcessPlayerData().OwnedWeapons.Add(EncodeWeapon({WeaponId, WeaponGrade::D, WeaponType::Projectile}));
        ProcessPlayerData().ContentClears.Set(WeeklyBossProgress::FloorKey(WeeklyBossTowerDay::Monday), Floor);
        ProcessPlayerData().ContentClears.Set(WeeklyBossProgress::FirstClearKey(WeeklyBossTowerDay::Monday), Floor - 1);
        ASSERT_TRUE(WeeklyBossProgress::SelectWeapon(WeeklyBossTowerDay::Monday, WeaponId));
    }

    void ShipWeeklyBossAssets() {
        for (const char* path : {"Prefabs/UI/Panel/UI_Panel_Subjugation.json", "Prefabs/UI/Popup/UI_Popup_Subjugation_Join.json",
                                 "Prefabs/InGame/PF_WeeklyBossVisual.json"})
            ShipFile(path);
        nlohmann::json days = nlohmann::json::array();
        for (int day = 1; day <= 7; ++day)
            days.push_back({{"_day", day}, {"_revealDuration", 0.05}, {"_settleDuration", 0.05}});
        assets_.Set("Content/WeeklyBoss/WeeklyBossIntroProfile",
                    nlohmann::json{{"_cameraStartZoomScale", 1.5}, {"_cameraZoomDuration", 0.05},
                                   {"_holdDuration", 0.05}, {"_days", days}}
                        .dump(),
                    ".json");
        for (int day = 1; day <= 7; ++day) {
            for (const char* kind : {"Subjugation_Boss_", "Subjugation_Bg_"})
                ShipFile("Sprites/Content/WeeklyBoss/" + (kind + std::to_string(day)) + ".sprite");
        }
        assets_.Set(std::string(WeeklyBossDataCatalog::MonsterResourcePath), "Floor,Monster_Hp\n1,1000\n2,2000\n3,3000\n4,4000\n");
        std::string rewards =
            "Floor,ClearReward,FirstClearReward,Dungeon_Monday_Coin,Dungeon_Tuesday_Coin,Dungeon_Wednesday_Coin,"
            "Dungeon_Thursday_Coin,Dungeon_Friday_Coin,Dungeon_Saturday_Coin,Dungeon_Sunday_Coin\n";
        for (int floor = 1; floor <= 4; ++floor)
            rewards += std::to_string(floor) + "," + std::to_string(8 + 2 * floor) + "," + std::to_string(16 + 4 * floor) +
                       ",PurpleCore,GreenCore,PinkCore,PurpleCore,GreenCore,PinkCore,PurpleCore\n";
        assets_.Set(std::string(WeeklyBossDataCatalog::RewardResourcePath), rewards);
    }

    // The arena's template as the game ships it.
    void ShipArena() { ShipFile("Prefabs/InGame/PF_WeeklyBossDebugArena.json"); }

    // Enters today's tower and waits for the switch.
    void EnterAndSettle() {
        WeeklyBossEntryFailure failure{};
        ASSERT_TRUE(controller_->EnterWeeklyBoss(failure)) << static_cast<int>(failure);
        UntilSettled();
    }

    // The controller's current field as the arena; none when it is another.
    WeeklyBossDebugArena* Arena() const { return dynamic_cast<WeeklyBossDebugArena*>(controller_->CurrentModule()); }

    // Enters today's tower and plays the intro; the arena in combat.
    WeeklyBossDebugArena& EnterBattle() {
        EnterAndSettle();
        WeeklyBossDebugArena* arena = Arena();
        EXPECT_NE(arena, nullptr);
        for (int frame = 0; frame < 600 && arena && !arena->CombatStarted(); ++frame) Frame();
        EXPECT_TRUE(arena && arena->CombatStarted());
        return *arena;
    }

    // Frames until the controller rests on the default content, at most `limit`.
    void UntilBackOnTheIdleStage(int limit = 1200) {
        for (int frame = 0; frame < limit && (controller_->IsSwitching() || controller_->CurrentContent() != ContentType::Idle);
             ++frame)
            Frame();
        EXPECT_EQ(controller_->CurrentContent(), ContentType::Idle);
        EXPECT_FALSE(controller_->IsSwitching());
    }

    static int UsedEntries() { return WeeklyBossProgress::UsedEntries(WeeklyBossTowerDay::Monday); }
    static int PurpleCores() { return LaboratoryCurrencies::Amount(LaboratoryCurrencyType::PurpleCore); }

    UIManager ui_;
};

}  // namespace quorbit
