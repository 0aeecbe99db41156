/*
 * Runs the player boot step against a save folder and a fake clock, then checks what ends up in
 * the player document. A test starts from a simulated process start, changes the save in memory or
 * on disk, runs the step and reads the result through ProcessPlayerData. Restart between two runs
 * drops the statics, so the second run sees only what the first one saved. The last test uses the
 * same fixture for a different step, which resets challenge progress.
 */
#include "root/boot/PlayerBootStep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/boot/ChallengeProgressResetBootStep.h"
#include "core/currency/GoldWallet.h"
#include "core/currency/Stars.h"
#include "core/data/GameData.h"
#include "core/data/GameDataSchedule.h"
#include "core/data/LocalGameDataSource.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/save/Save.h"
#include "platform/files/DataPaths.h"
#include "support/FakeServerTime.h"
#include "support/SaveFolderTest.h"

namespace quorbit {
namespace {

constexpr std::int64_t kNow = 1'780'000'000;

class PlayerBootStepTest : public testing_support::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        StartProcess();
    }

    // What a process start gives the step: the data folder, the design tables and the server clock.
    void StartProcess() {
        platform::DataPaths::SetDataFolder(folder.Path());
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        GameDataSchedule::LoadAll([](int, int) {});
        // A new clock is made at each start and set to kNow, so a test that wants another time has
        // to set it after Restart, not before.
        clock = std::make_shared<testing_support::FakeServerTime>();
        clock->now = kNow;
        ServerTime::SetSource(clock);
    }

    // A fresh process reading the same data folder.
    void Restart() {
        // The reset comes first: done after StartProcess, it could take away the folder, sources
        // and clock just set.
        engine::Engine::ResetStatics();
        StartProcess();
    }

    // The step must finish without suspending, as nothing here runs frames for it. Result rethrows
    // what the step threw, so a failed step also fails the test that ran it.
    template <typename Step>
    static void Run() {
        Step step;
        auto task = step.RunAsync();
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }

    std::shared_ptr<testing_support::FakeServerTime> clock;
};

TEST_F(PlayerBootStepTest, FirstLaunchGrantsTheStarterAndASecondLaunchKeepsIt) {
    Run<PlayerBootStep>();
    {
        // Held in a block of its own so that this reference is gone before Restart; the second
        // launch fetches the document again.
        PlayerData& data = ProcessPlayerData();
        EXPECT_TRUE(GoldWallet::Amount().IsZero());
        EXPECT_EQ(data.GoldBig.Value(), "0");
        EXPECT_EQ(Stars::Amount(), PlayerBootStep::StarterStars);
        ASSERT_EQ(data.OwnedWeapons.Count(), 1u);
        EXPECT_EQ(data.OwnedWeapons[0], "1|0|0");
        ASSERT_EQ(data.EquippedWeapons.Count(), 1u);
        EXPECT_EQ(data.EquippedWeapons[0], "1");
        EXPECT_EQ(data.StarterGranted.Value(), 1);
        EXPECT_EQ(data.TutorialCohort.Value(), PlayerBootStep::NewPlayerTutorialCohort);
        EXPECT_EQ(data.SaveSchemaVersion.Value(), 1);
        EXPECT_EQ(data.OwnedSkins.Count(), 1u);
        EXPECT_EQ(data.LastSeenUnix.Value(), kNow);
    }

    Restart();
    clock->now = kNow + 600;
    Run<PlayerBootStep>();
    PlayerData& data = ProcessPlayerData();
    EXPECT_EQ(Stars::Amount(), PlayerBootStep::StarterStars);
    EXPECT_EQ(data.OwnedWeapons.Count(), 1u);
    EXPECT_EQ(data.WeaponNextId.Value(), 1);  // the last id given
    EXPECT_EQ(data.TutorialCohort.Value(), PlayerBootStep::NewPlayerTutorialCohort);
    EXPECT_TRUE(data.TutorialCompleted.Count() == 0);
    EXPECT_EQ(data.LastSeenUnix.Value(), kNow + 600);
    // The checks above read the document in memory. This one searches the file's text, which shows
    // that the step also saved the new time; a missing file counts as empty text and fails.
    EXPECT_NE(ReadText(SavePath("PlayerData")).value_or("").find(std::to_string(kNow + 600)), std::string::npos);
}

TEST_F(PlayerBootStepTest, AnExistingPlayerWithoutACohortHasEveryTutorialCompleted) {
    PlayerData& data = ProcessPlayerData();
    // A training count is enough to mark the save as one already played. With no cohort set, the
    // step then records the starter as granted without giving any stars or weapon.
    data.TrainingCount.SetValue(2);
    Run<PlayerBootStep>();

    EXPECT_EQ(data.StarterGranted.Value(), 1);
    EXPECT_EQ(data.TutorialCohort.Value(), PlayerBootStep::ExistingPlayerTutorialCohort);
    EXPECT_EQ(Stars::Amount(), 0);
    EXPECT_EQ(data.OwnedWeapons.Count(), 0u);
    // The count is fixed, so a change in the number of tutorials that the step completes has to be
    // made here too.
    EXPECT_EQ(data.TutorialCompleted.Count(), 12u);
    EXPECT_EQ(data.TutorialCompleted["Intro"], 1);
    EXPECT_EQ(data.TutorialCompleted["LaboratoryUnlock"], 1);
    EXPECT_FALSE(data.TutorialCompleted.ContainsKey("None"));
}

// A flag that cannot be read was set by an earlier start: the starter is not given again, in this start
// or the next. A flag that reads 0 or that the file lacks is a new player's.
TEST_F(PlayerBootStepTest, AnUnreadableStarterFlagNeverGivesTheStarterAgain) {
    struct Case {
        const char* flag;  // the property's JSON; empty for none
        int stars;
    };
    // The rows with plain 4242 are the unreadable flags. 4294967296 is 2 to the 32nd: cut down to
    // 32 bits it would become 0 and pass for a new player's flag.
    const Case cases[] = {{R"("1")", 4242},
                          {"1.5", 4242},
                          {"null", 4242},
                          {"true", 4242},
                          {"[1]", 4242},
                          {"4294967296", 4242},
                          {"0", 4242 + PlayerBootStep::StarterStars},
                          {"", 4242 + PlayerBootStep::StarterStars}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        Restart();
        // The whole folder goes, so that nothing saved by the previous row can be loaded in place
        // of the text written below.
        std::filesystem::remove_all(SavePath("PlayerData").parent_path());
        // An empty flag leaves the property out, giving {"Diamonds":4242}, while "0" gives
        // {"Diamonds":4242,"StarterGranted":0}. Diamonds is the saved amount that Stars::Amount
        // reads back.
        const std::string flag = *c.flag ? std::string(R"(,"StarterGranted":)") + c.flag : "";
        WriteText(SavePath("PlayerData"), R"({"Diamonds":4242)" + flag + "}");
        engine::LogCapture log;
        Run<PlayerBootStep>();
        EXPECT_EQ(Stars::Amount(), c.stars);
        EXPECT_EQ(ProcessPlayerData().StarterGranted.Value(), 1);
        // The expected stars also tell the rows apart: only an unreadable flag stays at 4242, and
        // only that one must log a load failure.
        EXPECT_EQ(log.Contains("Failed to load field 'StarterGranted'"), c.stars == 4242);

        // The first start left the flag at 1, so the rows that did get the starter must not get it
        // twice either.
        Restart();
        Run<PlayerBootStep>();
        EXPECT_EQ(Stars::Amount(), c.stars);
    }
}

TEST_F(PlayerBootStepTest, WithoutServerTimeItFailsAndSavesNothing) {
    clock->now.reset();
    PlayerBootStep step;
    auto task = step.RunAsync();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(
        {
            try {
                // The message is checked inside, then the exception is thrown on so that
                // EXPECT_THROW still sees its type.
                task.Result();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Server time is not synchronized.");
                throw;
            }
        },
        std::runtime_error);
    // The starter flag is set before the clock is needed, so it reads 1 in memory although the
    // step failed.
    EXPECT_EQ(ProcessPlayerData().StarterGranted.Value(), 1);
    // The step stopped before the last-seen time.
    EXPECT_EQ(ProcessPlayerData().LastSeenUnix.Value(), 0);
}

TEST_F(PlayerBootStepTest, ChallengeProgressIsResetOncePerDocument) {
    PlayerData& data = ProcessPlayerData();
    data.ContentClears.Set("Challenge", 7);
    data.ContentClears.Set("Boss", 3);
    data.ContentEntryActive.Set("Challenge", 1);
    data.ContentEntryActive.Set("Boss", 1);
    Run<ChallengeProgressResetBootStep>();

    EXPECT_EQ(data.ContentClears["Challenge"], 0);
    EXPECT_EQ(data.ContentClears["Boss"], 3);
    EXPECT_FALSE(data.ContentEntryActive.ContainsKey("Challenge"));
    EXPECT_TRUE(data.ContentEntryActive.ContainsKey("Boss"));
    EXPECT_EQ(data.ChallengeProgressResetVersion.Value(), 1);
    // A document that is no longer dirty shows that the step saved its own changes.
    EXPECT_FALSE(data.IsDirty());

    data.ContentClears.Set("Challenge", 4);
    // Puts the new count of 4 on disk together with reset version 1; that version is what keeps
    // the second run from setting the count to 0 again.
    halvicorn::Save::SaveAll();
    Restart();
    Run<ChallengeProgressResetBootStep>();
    EXPECT_EQ(ProcessPlayerData().ContentClears["Challenge"], 4);
}

}  // namespace
}  // namespace quorbit
