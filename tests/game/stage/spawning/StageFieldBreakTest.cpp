/*
 * Runs a whole StageField through its preparation and then breaks its targets, to check that
 * spawning, views, payouts and the object pool agree. The fixture loads the templates and
 * configuration and installs the fake services before any field is made. Enter then configures,
 * initializes and enters a field and plays frames until it stops preparing. From there the tests
 * damage targets and compare the field's counts with the services' records.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "game/presentation/PoolFixture.h"
#include "game/stage/spawning/FakeStageTargetServices.h"
#include "presentation/InGameObjectPool.h"
#include "stage/StageField.h"
#include "stage/spawning/StageTargetServices.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

using testing_support::FakeStageTargetServices;

// An idle stage field, with the shipped target templates and no camera or actors, prepared to its first
// frame of play; its targets' values come from recording services.
class StageFieldBreakTest : public testing_support::PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        for (const char* file : {"Prefabs/InGame/PF_Target.json", "Prefabs/InGame/PF_Boss.json",
                                 "Config/CombatHitShapeTuning.json", "Config/StageRuntimeConfig.json"}) {
            Shipped(file);
        }
        StageTargetServices::Install(services);
    }

    // The target count includes the boss, so 12 with a boss means eleven ordinary targets and the
    // boss at index 11.
    StageField& Enter(StageFieldLayout layout, int targetCount, bool hasBoss = false) {
        StageField& field = engine::GameObject::Create("Field").AddComponent<StageField>();
        field.Configure({.Layout = layout, .TargetCount = targetCount, .HasBoss = hasBoss, .Stage = 1});
        field.Initialize(ContentType::Idle);
        field.OnEnter();
        // The limit of 600 frames keeps a field that never finishes preparing from hanging the
        // test; such a field is returned as it is.
        for (int i = 0; i < 600 && field.IsPreparing(); ++i) Frame();
        return field;
    }
    // The reference points into a model owned by the field, so it must not be used once the field
    // lets go of its targets.
    static TargetModel& Target(const StageField& field, int index) {
        return *field.Targets().Targets()[static_cast<std::size_t>(index)];
    }

    std::shared_ptr<FakeStageTargetServices> services = std::make_shared<FakeStageTargetServices>();
};

TEST_F(StageFieldBreakTest, EachBreakPaysOnceAndTheViewGoesBackToThePoolAfterItsBreak) {
    StageField& field = Enter(StageFieldLayout::Circular, 10);
    const TargetFieldCore& targets = field.Targets();
    ASSERT_EQ(targets.Targets().size(), 10u);
    ASSERT_EQ(targets.ActiveViews().size(), 8u);  // the forced pass's budget
    ASSERT_EQ(targets.AliveWithoutViewCount(), 2);

    // Target 0 is of variant 1 and has 10 hit points, so the first hit breaks it and the second
    // must not pay again.
    Target(field, 0).Damage(BigNumber::FromLong(100));
    Target(field, 0).Damage(BigNumber::FromLong(100));  // a second hit in the same frame
    field.DamageAll(BigNumber::FromLong(1000));         // selectable targets only: those with views
    // One payout for target 0 and seven from DamageAll. Targets 8 and 9 had no view and so were
    // not hit.
    EXPECT_EQ(services->grants.size(), 8u);
    EXPECT_EQ(services->killsReported, 8);
    EXPECT_TRUE(services->grants[0].Gold.Equals(BigNumber::FromLong(100)));  // variant 1's gold
    EXPECT_EQ(targets.AliveWithoutViewCount(), 2);
    // The core drops a view as soon as its target breaks, but the view's object returns to the
    // pool only later, as the count at the end shows.
    EXPECT_TRUE(targets.ActiveViews().empty());

    Target(field, 9).Damage(BigNumber::FromLong(1000));  // broken without a view: paid, nothing shown
    EXPECT_EQ(services->grants.size(), 9u);
    EXPECT_EQ(targets.AliveWithoutViewCount(), 1);
    EXPECT_EQ(targets.AliveCount(), 1);

    const int idle = InGameObjectPool::Stats("PF_Target").Available;  // prewarmed and never lent
    Seconds(0.5);
    // The eight extra objects are the views lent to targets 0 to 7. Target 9 never had one to give
    // back.
    EXPECT_EQ(InGameObjectPool::Stats("PF_Target").Available, idle + 8);
}

TEST_F(StageFieldBreakTest, ABossWaitsLastAndGetsItsViewPastTheBudget) {
    StageField& field = Enter(StageFieldLayout::Circular, 12, true);
    const TargetFieldCore& targets = field.Targets();
    ASSERT_EQ(targets.Targets().size(), 12u);
    EXPECT_TRUE(Target(field, 11).IsBoss());
    // Targets 8, 9 and 10 are still waiting for views, yet the boss behind them already has its
    // own.
    EXPECT_EQ(targets.ActiveViews().size(), 9u);  // eight targets and the boss
    EXPECT_TRUE(targets.HasView(&Target(field, 11)));
}

// Missing formation data is logged and leaves the field empty. It does not raise, so Enter still
// returns a usable field.
TEST_F(StageFieldBreakTest, AnAirShooterStageWithoutFormationDataGetsNoTargets) {
    const StageField& field = Enter(StageFieldLayout::Column, 6);
    EXPECT_TRUE(field.Targets().Targets().empty());
    EXPECT_TRUE(log.Contains("[StageField] Missing Air formation data for stage 1-1."));
}

}  // namespace
}  // namespace quorbit
