/*
 * Checks the conversion of weapon rows, stage tuning and viewport scale into world-space ranges,
 * widths and radii, and the range tests built on them. A weapon instance is matched to its row by
 * grade and type; the row's design numbers are then clamped and turned into world units. Pierce
 * and ricochet lengths also follow the viewport scale, while attack ranges and area radii do not.
 * Cell ranges use the captured grid if there is one and formation steps of 1.2 otherwise. The
 * weapon table, stage configuration, scale and grid are shared state, so a test must set them
 * before it asks for a value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/WeaponRow.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/stage/StageConfigTest.h"
#include "world/combat/CombatTuning.h"
#include "world/combat/CombatViewportScale.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

// Returned as the distance to a null target, so that it ranks behind any real one when the
// smallest distance is sought.
constexpr float kLargest = std::numeric_limits<float>::max();

// The stage tuning at its defaults (target size 0.9, column spacing 1.55, row spacing 2.45, line 0.34)
// and a small weapon table.
class CombatTuningTest : public StageConfigTest {
protected:
    // The table text must be in place before the source is set and the rows are loaded. The rows
    // include zero ranges, radii and hit counts to reach the fallbacks.
    void SetUp() override {
        StageConfigTest::SetUp();
        assets_.Set("Data/Weapon",
                    "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,MinimumInterval,"
                    "ExpectedHits\n"
                    "Blaster,b,D,Projectile,20,0.6,5,6,0,0.12,1\n"
                    "Bomber,b,B,Explode,68,1,5,6,0.05,0.2,4\n"
                    "BigBomber,b,A,Explode,68,1,9,6,0,0.2,9\n"
                    "Rocket,r,B,Missile,122,1,8,9,0,0.18,0\n"
                    "Beam,b,B,Laser,88,1,9,9,0,0.25,3\n"
                    "WideBeam,b,A,Laser,88,1,9,9,2,0.25,3\n"
                    "Lance,l,B,Pierce,88,1,0,9,3,0.25,3\n");
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        GameData::Load<WeaponRow>("Weapon");
    }

    static std::shared_ptr<TargetModel> Target(engine::Vector3 aim, float radius) {
        return std::make_shared<TargetModel>(BigNumber::One, aim, BigNumber::Zero, "", radius);
    }
};

TEST_F(CombatTuningTest, DesignRangesRunFromFourAndAHalfToTenSteps) {
    struct Case {
        float design, world;
    };
    // A design range is clamped to 1..9 and mapped linearly onto 4.5 to 10 steps of 1.2, that is
    // 5.4 to 12. The middle value 5 gives 5.4 + 4 * 0.825 = 8.7.
    const Case cases[] = {{-3, 5.4f}, {0, 5.4f}, {1, 5.4f}, {5, 8.7f}, {9, 12}, {20, 12}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CombatTuning::DesignRangeToWorld(c.design), c.world) << c.design;

    EXPECT_FLOAT_EQ(CombatTuning::AttackRange({1, WeaponGrade::D, WeaponType::Projectile}), 8.7f);
    EXPECT_FLOAT_EQ(CombatTuning::AttackRange({1, WeaponGrade::B, WeaponType::Pierce}), 5.4f);   // range 0 reads 1
    EXPECT_FLOAT_EQ(CombatTuning::AttackRange({1, WeaponGrade::ZZZ, WeaponType::Laser}), 5.4f);  // no row

    const std::vector<WeaponInstance> equipped{{1, WeaponGrade::A, WeaponType::Explode},
                                               {2, WeaponGrade::D, WeaponType::Projectile}};
    // The longest range among the equipped weapons wins: 12 for design range 9 against 8.7 for 5.
    // With no weapons, or with the flag false, the fallback of 3 is returned as it is.
    EXPECT_FLOAT_EQ(CombatTuning::StandRange(equipped, 3), 12);
    EXPECT_FLOAT_EQ(CombatTuning::StandRange(std::span<const WeaponInstance>{}, 3), 3);
    EXPECT_FLOAT_EQ(CombatTuning::StandRange(equipped[1], false, 3), 3);
    EXPECT_FLOAT_EQ(CombatTuning::StandRange(equipped[1], true, 3), 8.7f);
}

TEST_F(CombatTuningTest, RadiiAndWidthsFollowTheStageTuning) {
    EXPECT_FLOAT_EQ(CombatTuning::MonsterHitRadius(), 0.4f);
    // The radius is half the larger side, 1.4 / 2, and is raised to 0.05 for tiny targets.
    EXPECT_FLOAT_EQ(CombatTuning::TargetHitRadius({0.6f, 1.4f}), 0.7f);
    EXPECT_FLOAT_EQ(CombatTuning::TargetHitRadius({0.02f, 0}), 0.05f);
    EXPECT_FLOAT_EQ(CombatTuning::SearchRange(-1), 0.1f);
    EXPECT_FLOAT_EQ(CombatTuning::LaserCellHorizontalStep(), 1.55f);
    // The half width is one column step plus half the target size: 1.55 + 0.9 / 2 = 2. The visual
    // width is twice that.
    EXPECT_FLOAT_EQ(CombatTuning::LaserThreeCellHalfWidth(), 2);
    EXPECT_FLOAT_EQ(CombatTuning::LaserThreeCellVisualWidth(), 4);
    EXPECT_NEAR(CombatTuning::AdjacentFormationCellEffectRadius(), 1.49555f, 1e-5f);
    // This equals the diagonal of one column and one row spacing, √(1.55² + 2.45²) = 2.89914, less
    // 0.35.
    EXPECT_NEAR(CombatTuning::RicochetAdjacentCellRadius(), 2.54914f, 1e-5f);

    struct Case {
        WeaponType type;
        float width;
    };
    // The spread width is the stage's line value and the laser width is the three-cell half width.
    // A type outside the enum gets the 0.35 of a plain projectile.
    const Case cases[] = {{WeaponType::Projectile, 0.35f}, {WeaponType::Spread, 0.34f},
                          {WeaponType::Pierce, 0.5f},      {WeaponType::Explode, 0.35f},
                          {WeaponType::Missile, 0.35f},    {WeaponType::Laser, 2},
                          {WeaponType::ThreeAttack, 0.5f}, {static_cast<WeaponType>(42), 0.35f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CombatTuning::LineWidth(c.type), c.width);
    EXPECT_FLOAT_EQ(CombatTuning::LineWidth({1, WeaponGrade::B, WeaponType::Spread}), 0.34f);

    // A larger target size widens the laser's cells beyond the column spacing.
    UseStageConfig(R"({"_layout": {"_diagonalTargetSize": 1.2}, "_camera": {}, "_flow": {}, "_pool": {},
                       "_airShooter": {}, "_visual": {}})");
    // The step is now set by the target size, since 1.74 exceeds the spacing of 1.55. The laser
    // width follows it: 1.74 + 1.2 / 2 = 2.34.
    EXPECT_FLOAT_EQ(CombatTuning::LaserCellHorizontalStep(), 1.74f);
    EXPECT_FLOAT_EQ(CombatTuning::LineWidth(WeaponType::Laser), 2.34f);
}

TEST_F(CombatTuningTest, AreaRadiiCoverTheExpectedHitsOrTheRowsRadius) {
    struct Hits {
        int expected;
        float radius;
    };
    // 1 and 4 hits (blocks of 0.45 and 1.2985) stay at the adjacent-cell radius; 9 hits cover 2.1471.
    const Hits hits[] = {{-2, 1.49555f}, {1, 1.49555f}, {4, 1.49555f}, {9, 2.14706f}, {10, 2.61333f}};
    for (const Hits& h : hits) EXPECT_NEAR(CombatTuning::AreaRadiusForExpectedHits(h.expected), h.radius, 1e-4f);

    struct Case {
        WeaponInstance weapon;
        float radius;
    };
    // For explosions and missiles a positive radius in the row takes precedence over the expected
    // hits. A laser uses its row's radius without that fallback, so 0 stays 0. Pierce gives 0 even
    // though its row has a radius of 3.
    const Case cases[] = {
        {{1, WeaponGrade::B, WeaponType::Explode}, 0.1f},      // its row's radius, at least 0.1
        {{1, WeaponGrade::A, WeaponType::Explode}, 2.14706f},  // no radius: its nine expected hits
        {{1, WeaponGrade::B, WeaponType::Missile}, 1.49555f},  // no expected hits either: one
        {{1, WeaponGrade::B, WeaponType::Laser}, 0},          {{1, WeaponGrade::A, WeaponType::Laser}, 2},
        {{1, WeaponGrade::B, WeaponType::Pierce}, 0},         {{1, WeaponGrade::D, WeaponType::Projectile}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(CombatTuning::AreaRadius(c.weapon), c.radius, 1e-4f);
}

TEST_F(CombatTuningTest, PierceAndRicochetLengthsFollowTheViewportScale) {
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        // The scale is the first argument divided by the second, so 5 / 10 gives 0.5.
        CombatViewportScale::Configure(5, 5 / scale);
        // The length spans the gaps between the hits plus half a target: four hits give 3 * 1.2 +
        // 0.45 = 4.05. One hit counts as two, giving 1.2 + 0.45 = 1.65.
        EXPECT_FLOAT_EQ(CombatTuning::PierceOverpenetrationLength(1), 1.65f * scale);
        EXPECT_FLOAT_EQ(CombatTuning::PierceOverpenetrationLength(2), 1.65f * scale);
        EXPECT_FLOAT_EQ(CombatTuning::PierceOverpenetrationLength(4), 4.05f * scale);
        // The result is the larger of the first argument and the second plus the overpenetration
        // length. Only the overpenetration part is scaled, and a negative second argument counts
        // as 0.
        EXPECT_FLOAT_EQ(CombatTuning::PierceLength(30, 2, 4), 30);
        EXPECT_FLOAT_EQ(CombatTuning::PierceLength(-1, -2, 4), 4.05f * scale);
        EXPECT_FLOAT_EQ(CombatTuning::PierceLength(1, 2, 4), 2 + 4.05f * scale);
        EXPECT_FLOAT_EQ(CombatTuning::RicochetChainRange(12), 2.88f * scale);       // clamped to the longest hop
        EXPECT_NEAR(CombatTuning::RicochetChainRange(0), 2.54914f * scale, 1e-5f);  // the adjacent cell
    }
    struct Case {
        float scale, attackRange, hop;
    };
    // Between the adjacent cell and the longest hop, the hop is 0.45 of the attack range, unscaled.
    const Case hops[] = {{1, 6, 2.7f}, {0.5f, 3, 1.35f}, {1, 5.4f, 2.54914f}, {0.5f, 3.5f, 1.44f}};
    for (const Case& c : hops) {
        CombatViewportScale::Configure(5, 5 / c.scale);
        EXPECT_NEAR(CombatTuning::RicochetChainRange(c.attackRange), c.hop, 1e-5f) << c.attackRange;
    }
    // The scale is still 0.5 from the last case, yet these results equal the unscaled ones.
    EXPECT_FLOAT_EQ(CombatTuning::DesignRangeToWorld(9), 12);  // ranges do not scale
    EXPECT_NEAR(CombatTuning::AreaRadiusForExpectedHits(9), 2.14706f, 1e-4f);
}

TEST_F(CombatTuningTest, AttackRangeCountsTheTargetsRadiusInThreeDimensions) {
    const std::shared_ptr<TargetModel> target = Target({3, 4, 0}, 0.5f);
    // The target is 5 away and 4.5 + 0.5 reaches it exactly, so the limit is inclusive. The z
    // offset of 3 below lengthens the distance to about 5.83.
    EXPECT_TRUE(CombatTuning::InAttackRange({0, 0, 0}, target.get(), 4.5f));
    EXPECT_FALSE(CombatTuning::InAttackRange({0, 0, 0}, target.get(), 4.4f));
    EXPECT_FALSE(CombatTuning::InAttackRange({0, 0, 3}, target.get(), 4.5f));
    EXPECT_FALSE(CombatTuning::InAttackRange({0, 0, 0}, nullptr, 100));
    // A negative range is raised to 0.1 and a negative radius to 0, which leaves a reach of 0.1.
    EXPECT_TRUE(CombatTuning::InAttackRange({0, 0, 0}, {0.1f, 0, 0}, -5, -5));
    EXPECT_FALSE(CombatTuning::InAttackRange({0, 0, 0}, {0.11f, 0, 0}, -5, -5));
    // The distance of 0.6 is just covered by the minimum search range of 0.1 plus the radius of
    // 0.5.
    EXPECT_TRUE(CombatTuning::WithinSearchRange({2.4f, 4, 0}, target.get(), -1));
    EXPECT_FALSE(CombatTuning::WithinSearchRange({0, 0, 0}, nullptr, 10));
}

TEST_F(CombatTuningTest, CellRangeUsesTheCapturedGridOrFormationSteps) {
    const std::shared_ptr<TargetModel> target = Target({2.9f, 0.5f, 0}, 1);
    EXPECT_FALSE(CombatTuning::InCellRange({0, 0, 0}, nullptr, 5));
    // No grid: 2 cells are 2.4 world units, plus the full radius.
    EXPECT_TRUE(CombatTuning::InCellRange({0, 0, 0}, target.get(), 2));
    // The reach is 1.5 * 1.2 + 1 = 2.8, short of the 2.9 gap on x alone.
    EXPECT_FALSE(CombatTuning::InCellRange({0, 0, 0}, target.get(), 1.5f));
    EXPECT_TRUE(CombatTuning::InCellAttackRange({0, 0, 0}, target.get(), 2.4f));

    // A grid of square cells of side 2: the radius is limited to 0.56, the axes tested apart.
    engine::Camera& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 8;
    camera.SetAspect(0.5f);
    // The edge pairs are given in reverse order, and the cells still come out with a side of 2.
    FormationCellGeometry::CaptureGrid(&camera, 1, 0, 1, 0, 4, 2, 0);
    float width = 0, height = 0;
    ASSERT_TRUE(FormationCellGeometry::TryResolveCellSize(width, height));
    EXPECT_FLOAT_EQ(width, 2);
    EXPECT_TRUE(CombatTuning::InCellRange({0, 0, 0}, target.get(), 1.2f));  // 2.9 ≤ 0.56 + 2.4
    EXPECT_FALSE(CombatTuning::InCellRange({0, 0, 0}, target.get(), 1.1f));
    // The x gap of 2.9 is within the reach of 2.96, but the y gap is 0.5 + 2.6 = 3.1, and both
    // axes must pass.
    EXPECT_FALSE(CombatTuning::InCellRange({0, -2.6f, 0}, target.get(), 1.2f));  // too far on y alone
    EXPECT_TRUE(CombatTuning::InCellRange({2.9f, 0.5f, 0}, target.get(), -3));
    // A world range is first turned into cells by the formation step, 1.44 / 1.2 = 1.2, and then
    // measured in grid cells of side 2. The effective reach is therefore 2.4 plus the limited
    // radius.
    EXPECT_TRUE(CombatTuning::InCellAttackRange({0, 0, 0}, target.get(), 1.44f));
}

TEST_F(CombatTuningTest, AirShooterDistancesRankTargetsBesideAndAheadOfTheLine) {
    const std::shared_ptr<TargetModel> target = Target({3, -2, 0}, 0.4f);
    // The sideways gap of 3 is reduced by the target's radius of 0.4 and the line value of 0.34,
    // giving 2.26. It stops at 0 once the line overlaps the target, as in the next check.
    EXPECT_FLOAT_EQ(CombatTuning::AirShooterTargetLateralDistance({0, 0, 0}, target.get()), 2.26f);
    EXPECT_FLOAT_EQ(CombatTuning::AirShooterTargetLateralDistance({2.5f, 0, 0}, target.get()), 0);
    // Forward is +y, and the radius is not subtracted: -2 - (-5) = 3. A target behind the shooter
    // gives 0 and not a negative number, so this distance alone does not tell it from one level
    // with the shooter.
    EXPECT_FLOAT_EQ(CombatTuning::AirShooterTargetForwardDistance({0, -5, 0}, target.get()), 3);
    EXPECT_FLOAT_EQ(CombatTuning::AirShooterTargetForwardDistance({0, 0, 0}, target.get()), 0);  // behind
    EXPECT_EQ(CombatTuning::AirShooterTargetLateralDistance({0, 0, 0}, nullptr), kLargest);
    EXPECT_EQ(CombatTuning::AirShooterTargetForwardDistance({0, 0, 0}, nullptr), kLargest);
}

}  // namespace
}  // namespace quorbit
