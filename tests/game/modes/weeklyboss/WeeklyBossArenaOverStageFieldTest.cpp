// The weekly boss arena and an idle stage field alive and playing in the same frames, as when a field is
// left active under the other: the projectiles tick once a frame, at the pace of the field entered last.
#include <gtest/gtest.h>

#include <vector>

#include "game/modes/weeklyboss/WeeklyBossArenaTest.h"
#include "game/projectiles/ProjectileProbe.h"
#include "game/stage/StageFieldTest.h"

namespace quorbit {
namespace {

constexpr double FrameSeconds = 0.125;

// The stage field plays at twice the frame's pace, the arena at the frame's own; effects at twice their speed.
class WeeklyBossArenaOverStageFieldTest : public StageFieldTest {
protected:
    void SetUp() override {
        StageFieldTest::SetUp();
        WeeklyBossArenaScene::ShipAssets(assets_);
        ShipJson({"Prefabs/InGame/PF_Projectile"});
        BoostEffectSpeed();
        services_->multiplier = 2;
        arena_ = &WeeklyBossArenaScene::Create();
        arena_->Configure(WeeklyBossTowerDay::Monday, 1, 0);
    }

    void EnterStageField() { Enter(StageOf(StageFieldLayout::Column, 3)); }
    void EnterArena() const {
        arena_->OnEnter();
        for (int frame = 0; frame < 300 && !arena_->CombatStarted(); ++frame) Frame();
        ASSERT_TRUE(arena_->CombatStarted());
    }

    WeeklyBossDebugArena* arena_ = nullptr;
};

TEST_F(WeeklyBossArenaOverStageFieldTest, TheFieldEnteredLastTicksTheFramesProjectilesOnceAtItsPace) {
    struct Case {
        const char* name;
        bool arenaLast;
        float tickedSeconds;
    };
    const Case cases[] = {
        {"the arena over the stage field", true, FrameSeconds},
        {"the stage field over the arena", false, 2 * FrameSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.arenaLast) {
            EnterStageField();
            EnterArena();
        } else {
            EnterArena();
            EnterStageField();
        }
        const testing_support::ProjectileProbe probe(engine::GameObject::Create("Muzzle"));
        actors_->companionDts.clear();

        Frame(FrameSeconds);

        // Both fields ran their combat step in the frame.
        ASSERT_EQ(actors_->companionDts, std::vector<float>{2 * FrameSeconds});
        ASSERT_EQ(arena_->BattleState(), WeeklyBossBattleState::Running);
        EXPECT_FLOAT_EQ(probe.TickedSeconds(), c.tickedSeconds);
        EXPECT_FLOAT_EQ(probe.PlaybackSpeed(), 2);
        TearDown();
    }
}

}  // namespace
}  // namespace quorbit
