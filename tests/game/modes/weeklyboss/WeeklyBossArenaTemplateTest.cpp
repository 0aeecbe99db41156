// The shipped arena template with the shipped tables, sprites, backdrops and intro profile, rented from the
// module pool as the content controller rents it, played to the battle, left and rented again.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "modes/MapModulePool.h"
#include "modes/weeklyboss/WeeklyBossDebugArena.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class WeeklyBossArenaTemplateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.isMain = true;
        camera.orthographic = true;
        camera.orthographicSize = 8;
        pool_.Configure(&engine::GameObject::Create("Map"), &engine::GameObject::Create("Pool"));
    }

    WeeklyBossDebugArena* Rent() {
        return pool_.Rent<WeeklyBossDebugArena>(std::string(WeeklyBossDebugArena::TemplateName),
                                                "Field_WeeklyBoss_Sunday_1");
    }

    // Frames until combat starts, at most five seconds' worth.
    static bool PlayIntro(const WeeklyBossDebugArena& arena) {
        for (int frame = 0; frame < 300 && !arena.CombatStarted(); ++frame) Frame();
        return arena.CombatStarted();
    }

    MapModulePool pool_;
};

TEST_F(WeeklyBossArenaTemplateTest, TheShippedArenaPlaysAndComesBackFromThePool) {
    WeeklyBossDebugArena* arena = Rent();
    ASSERT_NE(arena, nullptr);
    arena->Configure(WeeklyBossTowerDay::Sunday, 1, 0);
    arena->OnEnter();
    ASSERT_TRUE(PlayIntro(*arena));
    EXPECT_EQ(arena->BattleState(), WeeklyBossBattleState::Running);
    Seconds(3);
    arena->OnExit();
    pool_.Release(arena);

    WeeklyBossDebugArena* again = Rent();
    ASSERT_EQ(again, arena);
    again->Configure(WeeklyBossTowerDay::Friday, 1, 0);
    again->OnEnter();
    EXPECT_EQ(again->Generation(), 2);
    ASSERT_TRUE(PlayIntro(*again));
    EXPECT_EQ(again->Battle()->Day(), WeeklyBossTowerDay::Friday);
    // A fresh clock: the first run's three seconds are gone with it.
    EXPECT_GT(again->RemainingTime(), 119.9f);
}

}  // namespace
}  // namespace quorbit
