/*
 * Checks which pictures a mount puts on the "Body" and "MountOverlay" parts, where the rider sits
 * on it and where its shots leave from. SetMount picks the pictures for a weapon type and grade;
 * frames followed by a sync then step the animated ones. The muzzle tests rent small templates
 * written in place, each lacking parts that an earlier rule would use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerViewFixture.h"
#include "presentation/ThemeDatabase.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;

class PlayerViewMountTest : public testing_view::PlayerViewFixture {
protected:
    // An inactive overlay reads as "hidden" whatever sprite its renderer still holds, so a
    // leftover picture cannot pass for a visible one.
    static std::string Overlay(const PlayerView& view) {
        return Part(view, "MountOverlay").ActiveSelf() ? SpriteName(view, "MountOverlay") : "hidden";
    }
    static Vector3 Rider(const PlayerView& view) { return Part(view, "Player_Cat").GetTransform().LocalPosition(); }
};

TEST_F(PlayerViewMountTest, AGradeCMountHasNoFramesAndHidesTheOverlayOfTheMountBefore) {
    PlayerView& view = Companion();
    // An overlay has to be showing first, or its absence after the grade-C mount would prove
    // nothing.
    view.SetMount(WeaponType::Spread, WeaponGrade::B);
    ASSERT_EQ(Overlay(view), "Weapon_B_1-2");
    view.SetMount(WeaponType::Laser, WeaponGrade::C);
    EXPECT_EQ(SpriteName(view, "Body"), "Weapon_2");
    EXPECT_EQ(Overlay(view), "hidden");
    testing_support::ExpectNear(Rider(view), {0.01f, 0.18f, 0});
    // 1.5 s covers many of the earlier mount's 0.07 s intervals, so an animation still running
    // from it would bring its frames back.
    Run(view, 30, 0.05);
    EXPECT_EQ(SpriteName(view, "Body"), "Weapon_2");
    EXPECT_EQ(Overlay(view), "hidden");
}

TEST_F(PlayerViewMountTest, FramesStepOncePerIntervalAndNeverTwiceInOneSync) {
    struct Case {
        WeaponType type;
        const char* part;
        // Time adds up across syncs. For the overlay, 0.09 s passes 0.07 and gives 1-3, and 0.15 s
        // passes 0.14 and gives 1-4. Timing the second step afresh from 0.09 s would delay it to
        // 0.16 s and fail the fifth entry. The long frame then moves one picture on, wrapping from
        // 1-4 to 1-2.
        std::vector<std::string> shown;  // after each frame of 0.03 s, then after one of 0.5 s
    };
    const Case cases[] = {
        // Spread B: the overlay starts at its first frame and steps every 0.07 s.
        {WeaponType::Spread,
         "MountOverlay",
         {"Weapon_B_1-2", "Weapon_B_1-2", "Weapon_B_1-3", "Weapon_B_1-3", "Weapon_B_1-4", "Weapon_B_1-4",
          "Weapon_B_1-2"}},
        // Projectile B: two body frames every 0.1 s.
        {WeaponType::Projectile,
         "Body",
         {"Weapon_A_1-1", "Weapon_A_1-1", "Weapon_A_1-1", "Weapon_A_1-2", "Weapon_A_1-2", "Weapon_A_1-2",
          "Weapon_A_1-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        PlayerView& view = Player();
        view.SetMount(c.type, WeaponGrade::B);
        std::vector<std::string> shown;
        for (int frame = 0; frame < 6; ++frame) {
            Run(view, 1, 0.03);
            shown.push_back(SpriteName(view, c.part));
        }
        Run(view, 1, 0.5);
        shown.push_back(SpriteName(view, c.part));
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_TRUE(log_.Messages(engine::LogLevel::Error).empty());
}

TEST_F(PlayerViewMountTest, AMountWithoutArtIsLoggedAndLeavesThePreviousPicture) {
    PlayerView& view = Player();
    view.SetMount(WeaponType::Explode, WeaponGrade::B);
    ASSERT_EQ(SpriteName(view, "Body"), "Weapon_D_1-1");
    // Kept to compare exactly later: a rider shifted for a mount whose picture is not drawn would
    // float off the old one.
    const Vector3 rider = Rider(view);
    testing_support::ExpectNear(rider, {0.01f, 0.3f, 0});

    view.SetMount(WeaponType::Pierce, WeaponGrade::S);
    EXPECT_EQ(
        log_.Messages(engine::LogLevel::Error),
        std::vector<std::string>{"[PlayerView] Missing mount sprite 'Weapon_C_3-1' for grade 'S' type 'Pierce'."});
    EXPECT_EQ(SpriteName(view, "Body"), "Weapon_D_1-1");
    EXPECT_EQ(Rider(view), rider);
}

TEST_F(PlayerViewMountTest, ShotsLeaveFromTheFirstMuzzleRuleThatApplies) {
    // The entry is limited to one weapon type, so the Laser row gets its point while the Explode
    // row on the same template falls through to the mount picture.
    Config(ThemeDatabase::PlayerVisualThemePath, nlohmann::json{{"_weaponEntries",
                                                                 {{{"UseType", true},
                                                                   {"Type", 5},
                                                                   {"OverrideMuzzleLocalPosition", true},
                                                                   {"MuzzleLocalPosition", {0.1, 0.9, 0}}}}}});
    assets_.Set("Prefabs/PF_TestAnchored", R"({"components": [{"type": "InGamePoolItem"}, {"type": "PlayerView"}],
        "children": [{"name": "View", "children": [
            {"name": "MuzzleAnchor", "position": [0.3, 0.7, 0]},
            {"name": "Player_Cat", "components": [{"type": "SpriteRenderer"}]}]}]})",
                ".json");
    assets_.Set("Prefabs/PF_TestCatOnly", R"({"components": [{"type": "InGamePoolItem"}, {"type": "PlayerView"}],
        "children": [{"name": "View", "children": [
            {"name": "Player_Cat", "position": [0, 0.2, 0], "components": [{"type": "SpriteRenderer"}]}]}]})",
                ".json");
    assets_.Set("Prefabs/PF_TestBare", R"({"components": [{"type": "InGamePoolItem"}, {"type": "PlayerView"}]})",
                ".json");
    struct Case {
        const char* templateName;
        WeaponType type;
        Vector3 muzzle;  // from the view at (2, 3)
        bool attachesToBody;
    };
    // The rows run from the strongest rule to the weakest. PF_TestAnchored also has a cat, so its
    // row shows the anchor winning over it. With only a cat, the point is its height 0.2 plus 0.08
    // plus 0.48, or 0.76, which is y 3.76 in the world. With no parts at all the view's own
    // position is left.
    const Case cases[] = {
        {"PF_Player", WeaponType::Laser, {0.1f, 0.9f, 0}, true},          // the theme's point on the mount
        {"PF_Player", WeaponType::Explode, {0, 0.32f - 0.18f, 0}, true},  // below the top of the 0.64-unit picture
        {"PF_TestAnchored", WeaponType::Explode, {0.3f, 0.7f, 0}, false},
        {"PF_TestCatOnly", WeaponType::Explode, {0, 0.2f + 0.08f + 0.48f, 0}, false},
        {"PF_TestBare", WeaponType::Explode, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        PlayerView& view = Rent(c.templateName, {2, 3, 0});
        view.Bind([] { return Vector3{2, 3, 0}; }, testing_view::kNormal, testing_view::kBoost);
        view.SetMount(c.type, WeaponGrade::B);
        // No frame is stepped before this, so the idle bob does not shift the expected points.
        testing_support::ExpectNear(view.MuzzleWorldPosition(), Vector3{2, 3, 0} + c.muzzle);
        EXPECT_EQ(view.MuzzleParent() == &view.GetGameObject(), !c.attachesToBody);
    }
}

}  // namespace
}  // namespace quorbit
