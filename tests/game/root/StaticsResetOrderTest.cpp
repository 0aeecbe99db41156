#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "PlayTally.h"
#include "core/currency/GoldWallet.h"
#include "core/currency/Stars.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "platform/backend/LocalBackend.h"
#include "platform/files/DataPaths.h"
#include "progression/Stage.h"
#include "root/App.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace quorbit {
namespace {

using engine::Statics::Order;
using halvicorn::Boot;

constexpr std::int64_t Now = 1766700000;
constexpr double PlaySeconds = 60;

// What a play leaves behind until the reset that tears it down: its data folder, and a backend
// whose clock stands still, so that no play reads the wall clock.
struct Played {
    testing_support::TempFolder data;
    platform::LocalBackend backend{{.dataDir = data.Path().string(), .clock = [] { return Now; }}};
    App app;
};

// What the play command's summary says of a play, less the machine's speed and the save's path.
std::string Summary(const PlayTally& tally) {
    std::ostringstream summary;
    summary << "frames: " << engine::Time::FrameCount() << '\n'
            << "simulated seconds: " << engine::Time::RealtimeSinceStartup() << '\n'
            << "boot: " << Boot::CompletedSteps() << "/" << Boot::TotalSteps() << '\n'
            << "active scene: " << engine::SceneManager::GetActiveScene().Name() << '\n'
            << "stars: " << Stars::Amount() << '\n'
            << "gold: " << GoldWallet::Amount().ToString() << '\n'
            << "stage: " << Stage::Label(Stage::Current()) << '\n'
            << "stages cleared: " << tally.StagesCleared() << '\n'
            << "stages failed: " << tally.StagesFailed() << '\n'
            << "kills: " << tally.Kills() << '\n';
    return summary.str();
}

class StaticsResetOrderTest : public testing_support::EngineTest {
protected:
    // Resets every static in the given order, tearing down the play before, then boots the game into
    // a fresh data folder and plays a minute from the main scene.
    std::string PlayAfterReset(Order order, std::optional<Played>& played) {
        engine::Statics::ResetAll(order);
        engine::WallClock::SetUtcNow(static_cast<double>(Now));
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        played.emplace();
        platform::DataPaths::SetDataFolder(played->data.Path());
        EXPECT_TRUE(played->backend.Start());
        EXPECT_TRUE(played->app.Start(played->backend.BaseUrl()));

        const PlayTally tally;
        engine::FrameLoop loop;
        EXPECT_TRUE(loop.RunUntil([] { return engine::SceneManager::GetActiveScene().Name() == "Main"; }, 30));
        loop.RunFor(PlaySeconds);
        EXPECT_GT(tally.Kills(), 0) << "the minute's play broke no target";
        return Summary(tally);
    }

    // Members, so that each play's data folder and backend outlive the reset that tears the play
    // down; the second play's is TearDown's.
    std::optional<Played> first;
    std::optional<Played> second;
};

// No reset relies on another of its stage having run before or after it: a play after the resets in
// the reverse order within each stage is the play after them in registration order.
TEST_F(StaticsResetOrderTest, APlayAfterTheResetsInReverseWithinEachStageIsThePlayAfterThemInOrder) {
    const std::string inOrder = PlayAfterReset(Order::Registered, first);
    const std::string reversed = PlayAfterReset(Order::ReversedWithinStage, second);

    EXPECT_EQ(reversed, inOrder);
}

}  // namespace
}  // namespace quorbit
