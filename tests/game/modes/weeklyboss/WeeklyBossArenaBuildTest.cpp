// The arena's reports, its build on the portrait screen, the errors that stop the build, and what an
// exit gives back, also to a pooled arena entered again.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/modes/weeklyboss/WeeklyBossArenaTest.h"
#include "presentation/InGameObjectPool.h"
#include "support/ExpectVector.h"
#include "world/camera/GameplayCamera.h"
#include "world/combat/CombatViewportScale.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;
using Day = WeeklyBossTowerDay;

// What the build stops on, from whatever was thrown.
std::string BuildError(const std::function<void()>& enter) {
    try {
        enter();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

TEST_F(WeeklyBossArenaTest, BeforeTheBattleTheArenaReportsAFullClockAndAReadyState) {
    arena_->Configure(Day::Tuesday, 0, -3);

    EXPECT_EQ(arena_->StageIndex(), 1);
    EXPECT_EQ(arena_->WeaponId(), 0);
    EXPECT_TRUE(arena_->IsTimed());
    EXPECT_FLOAT_EQ(arena_->TimeLimit(), 120);
    EXPECT_FLOAT_EQ(arena_->RemainingTime(), 120);
    EXPECT_FLOAT_EQ(arena_->Progress(), 0);
    EXPECT_FLOAT_EQ(arena_->DamageRatio(), 0);
    EXPECT_EQ(arena_->BattleState(), WeeklyBossBattleState::Ready);
}

// Zoomed out to 16, the view is 18 x 32: the playfield is 15.12 x 22.4, so its width makes the square
// and a cell is 15.12 / 8. The boss starts an eighth of the height above the centre, the player low in
// the middle, clamped into the bounds half a cell inside.
TEST_F(WeeklyBossArenaTest, OnAPortraitScreenThePlayfieldsWidthMakesTheSquare) {
    Enter(Day::Monday, 2);

    const float cell = 15.12f / 8;
    ExpectNear(Vector3(Battle().HitShape().CellSize()), {cell, cell, 0});
    ExpectNear(Boss().Position(), {0, 4.4f, 0});
    EXPECT_TRUE(Boss().MaxHp().Equals(BigNumber::FromLong(2000)));
    const engine::Rect& bounds = arena_->PlayerMoveBounds();
    EXPECT_NEAR(bounds.x, -7.56f + cell / 2, 1e-4f);
    EXPECT_NEAR(bounds.XMax(), 7.56f - cell / 2, 1e-4f);
    ExpectNear(PlayerPosition(), {0, -9.6f + cell / 2, 0});
    EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 0.5f);
    // The intro starts at the size before the zoom times its start scale.
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 12);
    EXPECT_TRUE(inputOverride_);
    EXPECT_FLOAT_EQ(arena_->Progress(), 1);
    EXPECT_EQ(arena_->Generation(), 1);
}

TEST_F(WeeklyBossArenaTest, LeavingGivesTheCameraItsSizeBackAndResetsTheCombatScale) {
    Enter();
    arena_->OnExit();

    EXPECT_FLOAT_EQ(camera_->orthographicSize, CameraSize);
    EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 1);
    EXPECT_FALSE(inputOverride_);
    EXPECT_FALSE(arena_->Entered());
    EXPECT_EQ(arena_->Battle(), nullptr);
    EXPECT_EQ(arena_->Nearest(Vector3::Zero()), nullptr);
    EXPECT_EQ(InGameObjectPool::Stats(std::string(WeeklyBossDebugArena::VisualPoolKey)).Active, 0);
    EXPECT_TRUE(events_.empty());
}

TEST_F(WeeklyBossArenaTest, EachMissingPieceStopsTheBuildWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::string message;
    };
    const Case cases[] = {
        {"no camera", [this] { camera_->isMain = false; }, "[WeeklyBoss] Simulator camera is missing."},
        {"no intro profile",
         [this] {
             arena_->SetFields({{"_introProfile", ""}});
         },
         "[WeeklyBoss] Intro profile is not assigned."},
        {"no background renderer",
         [this] {
             arena_->SetFields({{"_backgroundRenderer", "Elsewhere"}});
         },
         "[WeeklyBoss] PF_WeeklyBossDebugArena is missing its background renderer."},
        {"six backgrounds",
         [this] {
             std::vector<std::string> six = WeeklyBossArenaScene::DayBackgrounds();
             six.pop_back();
             arena_->SetFields({{"_dayBackgrounds", six}});
         },
         "[WeeklyBoss] Exactly seven weekday backgrounds must be assigned."},
        {"no Monday background",
         [this] {
             std::vector<std::string> paths = WeeklyBossArenaScene::DayBackgrounds();
             paths.front() = "";
             arena_->SetFields({{"_dayBackgrounds", paths}});
         },
         "[WeeklyBoss] Missing background for Monday."},
        {"no intro for the day",
         [this] {
             assets_.Set("Config/TestIntroProfile", R"({"_days": [{"_day": 2}]})", ".json");
             ResourceManager::ResetSharedCache();
         },
         "Weekly boss intro profile is missing Monday settings."},
        {"no renderer template",
         [this] {
             assets_.Set("Prefabs/InGame/PF_WeeklyBossVisual", R"({"components": [{"type": "InGamePoolItem"}]})",
                         ".json");
         },
         "[WeeklyBoss] Could not spawn PF_WeeklyBossVisual renderer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.breakIt();
        EXPECT_EQ(BuildError([&] { Enter(Day::Monday); }), c.message);
        // It stays entered with what was built, and combat never starts.
        EXPECT_TRUE(arena_->Entered());
        Frames(30);
        EXPECT_FALSE(arena_->CombatStarted());
        EXPECT_TRUE(events_.empty());
    }
}

TEST_F(WeeklyBossArenaTest, AFloorWithoutHitPointsStopsTheBuildWithTheCataloguesError) {
    EXPECT_THROW(Enter(Day::Monday, 3), std::exception);
    EXPECT_EQ(arena_->Battle(), nullptr);
}

// A pooled arena goes back to its pool and is configured and entered again.
TEST_F(WeeklyBossArenaTest, EnteringAgainAfterAnExitStartsAFreshRun) {
    Enter(Day::Monday);
    const std::weak_ptr<TargetModel> first = Boss().weak_from_this();
    Boss().Damage(BigNumber::FromLong(400));
    arena_->OnExit();

    Enter(Day::Friday, 2);

    EXPECT_EQ(arena_->Generation(), 2);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(arena_->Nearest(Vector3::Zero()), &Boss());
    EXPECT_FLOAT_EQ(arena_->Progress(), 1);
    // Friday's three parts, each drawn by its own renderer, and nothing left from Monday's one.
    EXPECT_EQ(InGameObjectPool::Stats(std::string(WeeklyBossDebugArena::VisualPoolKey)).Active, 3);
    EXPECT_EQ(arena_->BattleState(), WeeklyBossBattleState::Ready);
}

}  // namespace
}  // namespace quorbit
