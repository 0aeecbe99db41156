// The shipped design data loads through the start-up schedule, refuses no cell and passes every requirement.

#include <gtest/gtest.h>

#include <memory>

#include "core/data/GameData.h"
#include "core/data/GameDataSchedule.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "core/data/rows/WeaponRow.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class SampleDataTest : public testing_support::EngineTest {};

// The root and the source must be set before LoadAll, which reads through them, and the log
// capture must already exist to see any refusal.
TEST_F(SampleDataTest, EveryTableLoadsAndPassesTheRequirements) {
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    GameData::SetSource(std::make_shared<LocalGameDataSource>());
    std::vector<int> progress;
    engine::LogCapture log;
    ASSERT_NO_THROW(GameDataSchedule::LoadAll([&](int loaded, int) { progress.push_back(loaded); }));
    EXPECT_EQ(progress.size(), 15u);
    // This count is exact, so adding or removing a weapon in the shipped data means changing it.
    // The two below are only lower bounds and leave room for growth.
    EXPECT_EQ(GameData::Table<WeaponRow>()->Count(), 79);
    EXPECT_GT(GameData::Table<StageWaveRow>()->Count(), 50);
    EXPECT_GT(GameData::Table<FormationGridRow>()->Count(), 100);
    EXPECT_FALSE(log.Contains("[GameData] Refused"));
}

}  // namespace
}  // namespace quorbit
