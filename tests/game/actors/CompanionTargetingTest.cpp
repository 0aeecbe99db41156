/*
 * Checks which target a model picks, when it lets go of one, and the range, lane and kill-time
 * rules behind that choice. ResolveTarget remembers its last answer, so many tests call it several
 * times on one model and change the field, the claimed target or the assignments in between. The
 * order of those calls is part of each such test. Captured formation geometry is shared state
 * outside the model, and it adds the column rule to straight mode.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/CompanionModel.h"
#include "game/actors/CompanionFixture.h"
#include "support/ExpectVector.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using engine::Vector3;
using T = WeaponType;
using testing_support::ExpectNear;

// The player stands at the origin; a companion set up with a zero home offset stands there too.
class CompanionTargetingTest : public CompanionFixture {
protected:
    std::shared_ptr<CompanionModel> StraightCompanion(Vector3 offset = {}, T type = T::Projectile) {
        CompanionModel::Setup setup = CompanionSetup(offset, type);
        setup.straightShooterMode = true;
        return Make(setup);
    }
    // Where the model aims this frame: a tick short of its first shot.
    static Vector3 AimOf(CompanionModel& model) {
        // The tick is far shorter than the one-second attack interval, so the aim is refreshed
        // without a shot changing the targets.
        model.Tick(0.01f, 0);
        EXPECT_TRUE(model.HasDebugTarget);
        return model.DebugTargetPosition;
    }
};

TEST_F(CompanionTargetingTest, ThePlayersWeaponFollowsTheFieldsTargetWhereverItIs) {
    TargetModel* far = AddTarget({0, 40, 0});
    far->Damage(BigNumber::FromDouble(1000));
    fieldTarget = far;
    EXPECT_EQ(Make(PlayerWeaponSetup())->ResolveTarget(), far) << "broken and out of range, still the target";

    CompanionModel::Setup cells = PlayerWeaponSetup();
    cells.cellAttackRangeMode = true;
    const auto cellWeapon = Make(cells);
    // The claimed target is still the one 40 units up.
    EXPECT_EQ(cellWeapon->ResolveTarget(), nullptr) << "in cell-range mode only within three cells";
    fieldTarget = AddTarget({0, 3, 0});
    EXPECT_EQ(cellWeapon->ResolveTarget(), fieldTarget);
}

TEST_F(CompanionTargetingTest, ACompanionTakesTheLiveFieldTargetElseTheBestScoredTargetAboveIt) {
    // The huge hit points would spoil this target's score, so picking it shows that a live field
    // target is taken without scoring.
    TargetModel* near = AddTarget({0, 1, 0}, 1e6);  // would take the longest to break
    TargetModel* weak = AddTarget({1, 3, 0}, 10);
    fieldTarget = near;
    const auto companion = Make(CompanionSetup({}));
    EXPECT_EQ(companion->ResolveTarget(), near);

    // The field goes on naming the broken target, and the companion has to look past it.
    near->Damage(BigNumber::FromDouble(1e6));
    EXPECT_EQ(companion->ResolveTarget(), weak);
}

TEST_F(CompanionTargetingTest, TargetsLevelWithOrBelowACompanionAreNeverSupportedOutsideOmnidirectionalMode) {
    // This target is 1 away and the other about 1.41, so the omnidirectional companion below
    // settles on this one.
    TargetModel* level = AddTarget({1, 0, 0});  // the nearer one, just beside a straight lane
    AddTarget({-1, -1, 0});
    EXPECT_EQ(Make(CompanionSetup({}))->ResolveTarget(), nullptr);

    CompanionModel::Setup straight = CompanionSetup({});
    straight.straightShooterMode = true;
    EXPECT_EQ(Make(straight)->ResolveTarget(), nullptr);

    CompanionModel::Setup omni = CompanionSetup({});
    omni.omnidirectionalTargetingMode = true;
    EXPECT_EQ(Make(omni)->ResolveTarget(), level);
}

TEST_F(CompanionTargetingTest, TheScorePrefersTheHomeSideUntilAnotherCompanionTookThatTarget) {
    // Home offset to the right: the cat stands at x 1.25, both targets 1.75 to its side.
    const auto companion = Make(CompanionSetup({1, 0, 0}));
    TargetModel* left = AddTarget({-0.5f, 2, 0});
    TargetModel* right = AddTarget({3, 2, 0});
    EXPECT_EQ(companion->BestSupportTarget(nullptr), right);
    // A lower score is better: the left target scores higher by the preference and therefore
    // loses. Distance and hit points are equal, which leaves the side as the only difference.
    EXPECT_NEAR(companion->SupportTargetScore(*left, nullptr) - companion->SupportTargetScore(*right, nullptr),
                CompanionModel::HomeSidePreference, 1e-5f);

    // The surcharge for a target that is already taken outweighs the home-side preference, so the
    // choice flips.
    coordinator.Assign(right);
    EXPECT_EQ(companion->BestSupportTarget(nullptr), left);
    // Passing the target itself as the second argument lowers its score by 0.08, which favours
    // staying with the current choice when scores are close.
    EXPECT_NEAR(companion->SupportTargetScore(*left, left) - companion->SupportTargetScore(*left, nullptr), -0.08f,
                1e-5f);
}

TEST_F(CompanionTargetingTest, AStickyTargetStaysUntilACandidateIsClearlyNearer) {
    struct Case {
        const char* name;
        Vector3 candidate;
        bool kept;
    };
    // The sticky target stands 2 away. A candidate at 1.9 allows 1.65 / 0.78, about 2.12, so it
    // stays; one at 1.7 allows only 1.45 / 0.78, about 1.86, so it is dropped. The switch point is
    // 0.78 x 2 + 0.25 = 1.81.
    const Case cases[] = {
        {"1.9 away: the sticky one at 2 is within (1.9 - 0.25) / 0.78", {1.9f, 0, 0}, true},
        {"1.7 away: beyond (1.7 - 0.25) / 0.78", {-1.7f, 0, 0}, false},
        {"the same distance", {0, -2, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.Clear();
        TargetModel* sticky = AddTarget({0, 2, 0});
        TargetModel* candidate = AddTarget(c.candidate);
        // Every case needs a fresh companion, because the sticky target lives in the model.
        const auto companion = Make(CompanionSetup({}));
        fieldTarget = sticky;
        // This first call is what makes the target sticky.
        ASSERT_EQ(companion->ResolveTarget(), sticky);
        fieldTarget = candidate;
        EXPECT_EQ(companion->ResolveTarget(), c.kept ? sticky : candidate);
    }
}

TEST_F(CompanionTargetingTest, AStickyTargetIsDroppedWhenOutOfReachBrokenOrReleased) {
    const auto companion = Make(CompanionSetup({}));
    TargetModel* above = AddTarget({0, 2, 0});
    TargetModel* below = AddTarget({0, -4, 0});
    fieldTarget = above;
    ASSERT_EQ(companion->ResolveTarget(), above);

    fieldTarget = below;
    // From here the sticky target is 38 away. The field's target is even farther, at 44, but it is
    // taken without that limit.
    companion->Position = {0, 40, 0};
    EXPECT_EQ(companion->ResolveTarget(), below) << "out of the search range";

    companion->Position = {};
    fieldTarget = nullptr;
    // The target below had become the sticky one in the previous step. With no field target left,
    // the choice falls back to scoring.
    below->Damage(BigNumber::FromDouble(1000));
    EXPECT_EQ(companion->ResolveTarget(), above) << "broken";

    // The model still remembers the target it chose last, and it must not return that pointer once
    // the field has let it go.
    field.Clear();
    EXPECT_EQ(companion->ResolveTarget(), nullptr) << "released by the field";
}

TEST_F(CompanionTargetingTest, KillTimeIsTheIntervalScaledByHitPointsOverPowerWithinItsCaps) {
    struct Case {
        double hp;
        float seconds;
    };
    const auto companion = Make(CompanionSetup({}));  // 100 power, 1 s
    // Seconds are 1 x hp / 100, held between 0.01 and 6: 550 hit points give 5.5, 0.001 would give
    // 0.00001 and is raised to 0.01, and 1e30 is cut to 6.
    const Case cases[] = {{100, 1}, {300, 3}, {1, 0.01f}, {0.001, 0.01f}, {550, 5.5f}, {1e30, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        EXPECT_NEAR(companion->EstimatedKillSeconds(AddTarget({}, c.hp)), c.seconds, 1e-5f);
    }
    // Broken, null and unarmed cases give a plain 0, which is below the floor for live targets.
    TargetModel* broken = AddTarget({});
    broken->Damage(BigNumber::FromDouble(1000));
    EXPECT_EQ(companion->EstimatedKillSeconds(broken), 0);
    EXPECT_EQ(companion->EstimatedKillSeconds(nullptr), 0);

    CompanionModel::Setup unarmed = CompanionSetup({});
    unarmed.weapon = Weapon(T::Projectile, WeaponGrade::ZZZ);
    EXPECT_EQ(Make(unarmed)->EstimatedKillSeconds(AddTarget({})), 0) << "no power";
}

TEST_F(CompanionTargetingTest, RangeTestsFollowTheMode) {
    // The first two rows sit on either side of 5.4 + 0.4 = 5.8, and the last two on either side of
    // 3 x 1.2 + 0.4 = 4.0. The cell rows also switch omnidirectional mode on, which shows that the
    // cell limit wins over its unlimited range.
    struct Case {
        const char* name;
        bool straight, omni, cells;
        Vector3 target;
        bool inRange;
    };
    // Attack range 5.4 plus the target's hit radius 0.4.
    const Case cases[] = {
        {"within the attack range", false, false, false, {0, 5.7f, 0}, true},
        {"past it", false, false, false, {0, -5.9f, 0}, false},
        {"omnidirectional: any distance", false, true, false, {0, -40, 0}, true},
        {"straight: above in the lane", true, false, false, {0.2f, 30, 0}, true},
        {"straight: beside the lane", true, false, false, {0.4f, 30, 0}, false},
        {"straight: level", true, false, false, {0, 0, 0}, false},
        {"cells, without a grid: three steps of 1.2", false, true, true, {0, 3.9f, 0}, true},
        {"cells, past them", false, true, true, {0, 4.1f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompanionModel::Setup setup = CompanionSetup({});
        setup.straightShooterMode = c.straight;
        setup.omnidirectionalTargetingMode = c.omni;
        setup.cellAttackRangeMode = c.cells;
        // Targets from earlier rows stay in the field, which does no harm because only the one
        // passed in is tested.
        EXPECT_EQ(Make(setup)->IsInRange(AddTarget(c.target)), c.inRange);
    }
}

TEST_F(CompanionTargetingTest, StraightLanesAreWiderForCompanionsAndWidestForLasers) {
    struct Case {
        const char* name;
        bool companion;
        T type;
        float offsetX;
        bool engaged, aligned;
    };
    // Lane half widths: the player's weapon 0.175, a companion's 0.289, a companion laser's 3.3.
    const Case cases[] = {
        {"the player's weapon engages anything above", false, T::Projectile, 2, true, false},
        {"the player's weapon aligns within its lane", false, T::Projectile, 0.17f, true, true},
        {"a companion within its lane", true, T::Projectile, 0.28f, true, true},
        {"a companion beside it", true, T::Projectile, 0.3f, false, false},
        {"a companion laser", true, T::Laser, 3.2f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompanionModel::Setup setup = c.companion ? CompanionSetup({}, c.type) : PlayerWeaponSetup(c.type);
        setup.straightShooterMode = true;
        const auto model = Make(setup);
        TargetModel* target = AddTarget({c.offsetX, 4, 0});
        // Engaging and aligning are separate questions: the player's weapon may engage a target 2
        // units aside that it is not aligned with, while a companion needs its lane for both.
        EXPECT_EQ(model->CanEngageStraightTarget(target), c.engaged);
        EXPECT_EQ(model->IsStraightTargetAligned(target), c.aligned);
    }
}

TEST_F(CompanionTargetingTest, AStraightTargetIsAlignedWhenOneFormationColumnHoldsBoth) {
    // Columns are 2 wide, so the middle one spans x -1 to 1 and holds 0.9 but not 1.1.
    FormationCellGeometry::CaptureWorldGrid({0, 5}, 3, 3, 2);  // columns centred at -2, 0 and 2
    const auto companion = StraightCompanion();
    EXPECT_TRUE(companion->IsStraightTargetAligned(AddTarget({0.9f, 4, 0})));
    // Sharing a column aligns the target, but 0.9 is outside the companion's lane half width of
    // 0.289, so it cannot be engaged.
    EXPECT_FALSE(companion->CanEngageStraightTarget(AddTarget({0.9f, 4, 0})));
    EXPECT_FALSE(companion->IsStraightTargetAligned(AddTarget({1.1f, 4, 0})));
}

TEST_F(CompanionTargetingTest, StraightModeTakesTheLaneThenTheColumnThenASupportTarget) {
    const auto companion = StraightCompanion();
    TargetModel* support = AddTarget({2, 3, 0});
    EXPECT_EQ(companion->ResolveTarget(), support) << "nothing in the lane or column";
    ExpectNear(AimOf(*companion), {2, 3, 0});

    FormationCellGeometry::CaptureWorldGrid({0, 5}, 3, 3, 2);
    // The small radius keeps the target's edge at x 0.8, well clear of the lane. It replaces the
    // support target at once, although only 0.01 s has passed since that was chosen.
    TargetModel* column = AddTarget({0.9f, 6, 0}, 100, 0.1f);  // beside the lane
    EXPECT_EQ(companion->ResolveTarget(), column);
    ExpectNear(AimOf(*companion), {0.9f, 6, 0});

    // At x 0.1 this one is inside the lane, and 3 units farther up than the column target.
    TargetModel* lane = AddTarget({0.1f, 9, 0});
    EXPECT_EQ(companion->ResolveTarget(), lane) << "the lane beats a nearer target in the column";
    const Vector3 laneHit = AimOf(*companion);
    EXPECT_LT(laneHit.y, 9) << "the lane aims where it first meets the target";
    EXPECT_GT(laneHit.y, 8);
}

TEST_F(CompanionTargetingTest, AStraightSupportDecisionHoldsUntilAnotherCompanionTakesItsTarget) {
    const auto companion = StraightCompanion();
    TargetModel* first = AddTarget({2, 3, 0});
    ASSERT_EQ(companion->ResolveTarget(), first);

    // This target is closer to the companion's own line, yet no time has passed, so the earlier
    // decision stands.
    TargetModel* better = AddTarget({1, 3, 0});
    EXPECT_EQ(companion->ResolveTarget(), first) << "held for the decision interval";

    // An assignment ends the hold early, so two companions do not stay on one support target.
    coordinator.Assign(first);
    EXPECT_EQ(companion->ResolveTarget(), better);
}

TEST_F(CompanionTargetingTest, ThePlayersStraightWeaponFallsBackToTheFieldTargetAhead) {
    CompanionModel::Setup setup = PlayerWeaponSetup();
    setup.straightShooterMode = true;
    const auto weapon = Make(setup);
    fieldTarget = AddTarget({3, 2, 0});
    EXPECT_EQ(weapon->ResolveTarget(), fieldTarget);
    // The aim keeps the weapon's own x and takes the larger of the range and the target's height:
    // 5.4 against 2 here, and 8 against 5.4 for the next target.
    ExpectNear(AimOf(*weapon), {0, 5.4f, 0});  // straight up, at least the weapon's range
    fieldTarget = AddTarget({-3, 8, 0});
    ExpectNear(AimOf(*weapon), {0, 8, 0});

    fieldTarget = AddTarget({-3, -2, 0});
    EXPECT_EQ(weapon->ResolveTarget(), nullptr) << "behind the shooter";
}

}  // namespace
}  // namespace quorbit
