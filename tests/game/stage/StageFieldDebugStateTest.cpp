/*
 * Feeds hand-made reports to the debug state and reads the log lines and the target it keeps. A
 * line is written only with logging on and when the report differs from the last one logged; the
 * target and its distance are kept even with logging off.
 */
#include "stage/StageFieldDebugState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "support/EngineTest.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

class StageFieldDebugStateTest : public testing_support::EngineTest {
protected:
    // The player at the origin and the target the distance above it.
    StageFieldDebugState::Report At(float distance) const {
        // All reports share one target, so a later call also moves the target of a report made
        // earlier.
        target_->SetPosition({0, distance, 0});
        return {.Stage = 7,
                .PlayerPosition = engine::Vector3{},
                .Target = target_.get(),
                .StandRange = 2,
                .State = "Moving To Target",
                .AliveTargets = 4,
                .AliveWithoutView = 1};
    }
    int Lines() const { return static_cast<int>(log_.Messages().size()); }

    std::shared_ptr<TargetModel> target_ = std::make_shared<TargetModel>(BigNumber::FromLong(1239), engine::Vector3{});
    StageFieldDebugState debug_;
    engine::LogCapture log_;
};

TEST_F(StageFieldDebugStateTest, LogsOnlyWhenTheStateChangesInTenths) {
    debug_.Update(At(1.21f), true);
    // The 1239 hit points are shown as 1.23a: the digits are cut off, as rounding would give
    // 1.24a.
    EXPECT_EQ(log_.Messages().at(0),
              "[StageField] PlayerState stage=2-2 state=Moving To Target pos=(0.00, 0.00, 0.00) "
              "target=(0.00, 1.21, 0.00) hp=1.23a / 1.23a distance=1.21 range=2.00 alive=4 moving=False");

    // 1.21 and 1.24 both round to 12 tenths, so nothing is logged; 1.26 rounds to 13 and adds a
    // line.
    debug_.Update(At(1.24f), true);
    EXPECT_EQ(Lines(), 1);
    debug_.Update(At(1.26f), true);
    EXPECT_EQ(Lines(), 2);
    // The distance stays as it was, so the new line comes from the state text alone.
    StageFieldDebugState::Report stopped = At(1.26f);
    stopped.State = "In Range: Stopped";
    debug_.Update(stopped, true);
    EXPECT_EQ(Lines(), 3);
}

TEST_F(StageFieldDebugStateTest, WithoutLoggingOrWithABrokenTargetNothingIsKept) {
    debug_.Update(At(3), false);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(debug_.Target(), target_.get());
    EXPECT_FLOAT_EQ(debug_.TargetDistance(), 3);

    // Takes all the hit points, which breaks the target; a broken one is reported as no target.
    target_->Damage(BigNumber::FromLong(1239));
    debug_.Update(At(3), false);
    EXPECT_EQ(debug_.Target(), nullptr);

    StageFieldDebugState::Report alone = At(3);
    alone.PlayerPosition.reset();
    debug_.Update(alone, false);
    EXPECT_EQ(debug_.TargetDistance(), 0);
}

}  // namespace
}  // namespace quorbit
