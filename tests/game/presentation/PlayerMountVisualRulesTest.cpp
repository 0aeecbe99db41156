/*
 * Checks which sprite, animation frames, rider position and muzzle position PlayerMountVisualRules
 * gives for a weapon type and grade. Without a theme the answers come from built-in rules; with
 * one, a matching entry replaces the values it overrides, while sprite name and rider position
 * fall back to the built-in ones when the entry leaves them out. The theme has to be written with
 * Config before the first lookup, since ThemeDatabase loads it once and keeps it.
 */
#include "presentation/PlayerMountVisualRules.h"

#include <gtest/gtest.h>

#include "ThemeTestAssets.h"
#include "presentation/ThemeDatabase.h"

namespace quorbit {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

class PlayerMountVisualRulesTest : public testing_themes::ThemeTest {};

TEST_F(PlayerMountVisualRulesTest, BuiltInRulesWithoutATheme) {
    struct Case {
        WeaponType type;
        WeaponGrade grade;
        const char* sprite;
        Names body;
        Names overlay;
        float bodyInterval;
        float riderY;
    };
    // Above grade C a sprite name joins the type's letter and a grade number: Spread gives B and
    // grade A gives 2, hence "Weapon_B_2-1". The D and C rows carry no letter. Rows with empty
    // frame lists still expect an interval of 0.1, so the lists, not the interval, tell whether a
    // mount is animated.
    const Case cases[] = {
        {WeaponType::Spread,
         WeaponGrade::B,
         "Weapon_B_1-1",
         {"Weapon_B_1-1"},
         {"Weapon_B_1-2", "Weapon_B_1-3", "Weapon_B_1-4"},
         0.1f,
         0.46f},
        {WeaponType::Spread,
         WeaponGrade::A,
         "Weapon_B_2-1",
         {"Weapon_B_2-1"},
         {"Weapon_B_2-2", "Weapon_B_2-3"},
         0.1f,
         0.0f},
        {WeaponType::Projectile, WeaponGrade::Z, "Weapon_A_9-1", {"Weapon_A_9-1", "Weapon_A_9-2"}, {}, 0.14f, 0.6f},
        {WeaponType::ThreeAttack, WeaponGrade::SS, "Weapon_G_4-1", {}, {}, 0.1f, 0.16f},
        {WeaponType::ThreeAttack, WeaponGrade::SSS, "Weapon_G_5-1", {"Weapon_G_5-1", "Weapon_G_5-2"}, {}, 0.1f, 0.14f},
        {WeaponType::Explode, WeaponGrade::ZZ, "Weapon_D_10-1", {"Weapon_D_10-1"}, {}, 0.14f, 0.8f},
        {WeaponType::Laser, WeaponGrade::ZZZ, "Weapon_F_11-1", {"Weapon_F_11-1"}, {}, 0.14f, 0.85f},
        {WeaponType::Pierce, WeaponGrade::S, "Weapon_C_3-1", {}, {}, 0.1f, 0.13f},
        {WeaponType::Laser, WeaponGrade::D, "Weapon_1", {}, {}, 0.1f, 0.18f},
        {WeaponType::Missile, WeaponGrade::C, "Weapon_2", {}, {}, 0.1f, 0.18f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlayerMountVisualRules::SpriteName(c.type, c.grade));
        EXPECT_EQ(PlayerMountVisualRules::SpriteName(c.type, c.grade), c.sprite);
        const MountAnimation animation = PlayerMountVisualRules::AnimationSpriteNames(c.type, c.grade);
        EXPECT_EQ(animation.BodyFrames, c.body);
        EXPECT_EQ(animation.OverlayFrames, c.overlay);
        EXPECT_FLOAT_EQ(animation.BodyFrameInterval, c.bodyInterval);
        EXPECT_FLOAT_EQ(animation.OverlayFrameInterval, 0.07f);
        const engine::Vector3 rider = PlayerMountVisualRules::RiderLocalPosition(c.type, c.grade);
        EXPECT_FLOAT_EQ(rider.x, 0.01f);
        // The expected height can be 0, as for Spread at grade A. A comparison in units of the
        // last place leaves no room for rounding there, so the tolerance has to be absolute.
        EXPECT_NEAR(rider.y, c.riderY, 1e-6f);
        EXPECT_FLOAT_EQ(rider.z, 0);
        EXPECT_FALSE(PlayerMountVisualRules::TryMuzzleLocalPosition(c.type, c.grade));
    }
}

TEST_F(PlayerMountVisualRulesTest, TablesAndCodesOutsideTheirRanges) {
    // A number that is no known weapon type must not fail: the letter falls back to 'A' and the
    // rider height to 0.
    const auto unknown = static_cast<WeaponType>(9);
    EXPECT_EQ(PlayerMountVisualRules::TypeCode(unknown), 'A');
    EXPECT_EQ(PlayerMountVisualRules::TypeCode(WeaponType::ThreeAttack), 'G');
    // C gets the same 1 that grade B shows in "Weapon_B_1-1".
    EXPECT_EQ(PlayerMountVisualRules::ResourceGrade(WeaponGrade::C), 1);
    EXPECT_EQ(PlayerMountVisualRules::ResourceGrade(WeaponGrade::ZZZ), 11);
    EXPECT_FLOAT_EQ(PlayerMountVisualRules::RiderPosition(WeaponType::Spread, 0).y, 0.82f);
    EXPECT_FLOAT_EQ(PlayerMountVisualRules::RiderPosition(WeaponType::Pierce, 14).y, 0.18f);
    EXPECT_FLOAT_EQ(PlayerMountVisualRules::RiderPosition(unknown, 3).y, 0);
    EXPECT_EQ(PlayerMountVisualRules::NewBodyFrameCount(unknown, 10), 1);
    EXPECT_EQ(PlayerMountVisualRules::NewBodyFrameCount(unknown, 8), 0);
    EXPECT_EQ(PlayerMountVisualRules::NewBodyFrameCount(WeaponType::ThreeAttack, 9), 1);
}

TEST_F(PlayerMountVisualRulesTest, ThemeEntriesReplaceOnlyWhatTheyOverride) {
    // Three entries of different reach: Laser at any grade, Projectile at grade B, and any type at
    // grade X. Each lookup below meets one of them, so a value the entry lacks shows its fallback.
    Config(ThemeDatabase::PlayerVisualThemePath,
           json{{"_weaponEntries",
                 {{{"UseType", true}, {"Type", 5}, {"MountSpriteName", "LaserMount"}},
                  {{"UseType", true},
                   {"Type", 0},
                   {"UseGrade", true},
                   {"Grade", 2},
                   {"OverrideRiderLocalPosition", true},
                   {"RiderLocalPosition", {0, 0.3, 0}},
                   {"BodyFrameSpriteNames", {"P1", "P2"}},
                   {"BodyFrameInterval", 0},
                   {"OverlayFrameInterval", 0.2}},
                  {{"UseGrade", true},
                   {"Grade", 7},
                   {"OverrideMuzzleLocalPosition", true},
                   {"MuzzleLocalPosition", {0.1, 0.9, 0}}}}},
                {"_defaultBodyFrameInterval", 0.25}});

    EXPECT_EQ(PlayerMountVisualRules::SpriteName(WeaponType::Laser, WeaponGrade::SS), "LaserMount");
    // The sprite-only entry keeps the built-in rider and stops the built-in frames.
    EXPECT_NEAR(PlayerMountVisualRules::RiderLocalPosition(WeaponType::Laser, WeaponGrade::SS).y, 0.08f + 0.18f, 1e-6f);
    // The built-in rules give this pair the frame "Weapon_F_11-1" at 0.14. The entry names no
    // frames, so the lists are empty and the interval is the theme's default of 0.25.
    const MountAnimation laser = PlayerMountVisualRules::AnimationSpriteNames(WeaponType::Laser, WeaponGrade::ZZZ);
    EXPECT_TRUE(laser.BodyFrames.empty());
    EXPECT_TRUE(laser.OverlayFrames.empty());
    EXPECT_FLOAT_EQ(laser.BodyFrameInterval, 0.25f);

    const engine::Vector3 rider = PlayerMountVisualRules::RiderLocalPosition(WeaponType::Projectile, WeaponGrade::B);
    // A themed rider position is not used raw: 0.01 is added to x and 0.18 to y, so the authored
    // (0, 0.3, 0) comes out at x 0.01 and y 0.48.
    EXPECT_FLOAT_EQ(rider.x, 0.01f);
    EXPECT_FLOAT_EQ(rider.y, 0.48f);
    const MountAnimation projectile =
        PlayerMountVisualRules::AnimationSpriteNames(WeaponType::Projectile, WeaponGrade::B);
    EXPECT_EQ(projectile.BodyFrames, (Names{"P1", "P2"}));
    EXPECT_FLOAT_EQ(projectile.BodyFrameInterval, 0.25f);  // 0 keeps the default
    EXPECT_FLOAT_EQ(projectile.OverlayFrameInterval, 0.2f);
    EXPECT_EQ(PlayerMountVisualRules::SpriteName(WeaponType::Projectile, WeaponGrade::B), "Weapon_A_1-1");

    // Missile at X matches neither of the entries bound to a type, so the grade-only entry
    // supplies the muzzle.
    const auto muzzle = PlayerMountVisualRules::TryMuzzleLocalPosition(WeaponType::Missile, WeaponGrade::X);
    ASSERT_TRUE(muzzle);
    EXPECT_FLOAT_EQ(muzzle->y, 0.9f);
}

}  // namespace
}  // namespace quorbit
