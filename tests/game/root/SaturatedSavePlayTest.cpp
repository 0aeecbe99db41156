#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/save/SaveCodec.h"
#include "progression/AdBuffs.h"
#include "progression/Stage.h"
#include "root/App.h"
#include "support/SaveFolderTest.h"

namespace quorbit {
namespace {

class SaturatedSavePlayTest : public testing_support::SaveFolderTest {};

// The stage saturates at the largest 32-bit value and a buff ending at the largest 64-bit value never
// ends: a save holding them boots and plays. The stage stays; the buffs run, their ends pulled in to
// the longest time a buff may have left.
TEST_F(SaturatedSavePlayTest, TheLastStageAndEndlessBuffsBootAndPlay) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
    WriteText(SavePath("PlayerData"), halvicorn::SaveJson{{"SaveSchemaVersion", 1},
                                                          {"StarterGranted", 1},
                                                          {"TutorialCohort", -1},
                                                          {"Stage", top},
                                                          {"AttackBuffUntilUnix", never},
                                                          {"GoldBuffUntilUnix", never}}
                                          .dump());
    engine::LogCapture log;
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    App app;
    ASSERT_TRUE(app.Start(""));
    engine::FrameLoop loop;
    ASSERT_TRUE(loop.RunUntil([] { return engine::SceneManager::GetActiveScene().Name() == "Main"; }, 30));
    loop.RunFor(3);

    EXPECT_EQ(Stage::Current(), top);
    for (const AdBuffType type : {AdBuffType::Attack, AdBuffType::Gold}) {
        const std::int64_t remaining = AdBuffs::RemainingSeconds(type);
        EXPECT_GT(remaining, 0);
        EXPECT_LE(remaining, AdBuffs::DurationSeconds(type));
        EXPECT_GT(AdBuffs::Multiplier(type), 1.0f);
    }
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty()) << log.Messages(engine::LogLevel::Error).front();
}

}  // namespace
}  // namespace quorbit
