// Where the boss stands before the fight: high in the gameplay band of the combat framing (size 12 from the
// camera's 8), at the player's x unless it is too wide for the view.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "game/stage/boss/BossContentTest.h"

namespace quorbit {
namespace {

using engine::Vector3;

using BossContentLayoutTest = BossContentTest;

TEST_F(BossContentLayoutTest, TheBossStandsHighInTheGameplayBandOfTheCombatFraming) {
    // The combat framing's centre is 0.44 x 12 above the player; its band runs 12 either side of it.
    struct Case {
        const char* name;
        const char* layout;
        engine::Rect safeArea;
        Vector3 offset;  // from the player
    };
    const engine::Rect fullScreen{0, 0, 1080, 1920};
    const Case cases[] = {
        // 82 percent of the way from the player's height (0.28) to the top of play (1).
        {"Defaults", "{}", fullScreen, {0, 5.28f + 12 * (2 * 0.8704f - 1), 0}},
        {"LowerSafeAreaTop", "{}", {0, 0, 1080, 1728}, {0, 5.28f + 12 * (2 * 0.7884f - 1), 0}},
        // A boss 6 high keeps its half height and the padding (3.65) under the top of play.
        {"TallBoss", R"({"_bossTargetSize": 3})", fullScreen, {0, 5.28f + 12 - 3.65f, 0}},
        // Too tall for the band it stands in the band's middle; too wide for the view (half width 6.75, margin
        // 12.65), it stands right of the player by the excess.
        {"WiderThanTheView", R"({"_bossTargetSize": 12})", fullScreen, {12.65f - 6.75f, 5.28f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild(std::string(R"({"_camera": {}, "_flow": {}, "_pool": {}, "_airShooter": {}, "_visual": {}, "_layout": )") +
                c.layout + "}");
        engine::Screen::SetSafeArea(c.safeArea);
        EnterBoss();
        const Vector3 expected = PlayerPosition() + c.offset;
        EXPECT_NEAR(Boss()->Position().x, expected.x, 1e-3f);
        EXPECT_NEAR(Boss()->Position().y, expected.y, 1e-3f);
        EXPECT_FLOAT_EQ(content_->Strafe().TargetX, Boss()->Position().x);
        EXPECT_FLOAT_EQ(content_->Strafe().TargetY, Boss()->Position().y);
    }
}

TEST_F(BossContentLayoutTest, TheLayoutStopsTheBackdropAndClearsTheStrafe) {
    BoundsBackdrop::Ship(assets_);
    EnterBoss();
    ASSERT_NE(Backdrop(), nullptr);
    ASSERT_EQ(Backdrop()->motions.size(), 1u);
    EXPECT_EQ(Backdrop()->motions[0], engine::Vector2(0, 0));
    const BossStrafeState& strafe = content_->Strafe();
    EXPECT_FALSE(strafe.PauseAfterMovePending);
    EXPECT_EQ(strafe.DecisionTimer, 0);
    EXPECT_EQ(strafe.PauseTimer, 0);
    EXPECT_EQ(strafe.VelocityX, 0);
    EXPECT_EQ(strafe.VelocityY, 0);
}

TEST_F(BossContentLayoutTest, AFieldWithoutTheChaseOnlyResetsTheStrafeToTheStart) {
    // A circular field starts at the origin and keeps its configured inset.
    targetServices_->bossChase = false;
    StageFieldConfig config =
        StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Circular, 1, true, 1, 0, false);
    config.TargetFirstInset = 1.5f;
    Enter(config, ContentType::Boss);
    EXPECT_FLOAT_EQ(content_->Strafe().TargetX, 0);
    EXPECT_FLOAT_EQ(content_->Strafe().TargetY, 1.5f);
}

}  // namespace
}  // namespace quorbit
