#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/files/DataPaths.h"
#include "support/EngineTest.h"
#include "support/PrefsFileReader.h"
#include "support/TempFolder.h"

namespace {

using platform::Prefs;
using testing_support::PrefsFileReader;

class PrefsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::DataPaths::SetDataFolder(folder.Path() / "data");
    }
    // As a restart: the store is closed and opened again from its file.
    static void Reopen() { Prefs::ResetStatics(); }

    testing_support::TempFolder folder;
};

TEST_F(PrefsTest, FlushedValuesSurviveAReopenWithTheirKinds) {
    const std::string hostile = "Quorbit.x'); DROP TABLE prefs; --";
    Prefs::SetInt("Halvicorn.Ads.IsRemoved", 1);
    Prefs::SetInt("Vorsel.Ads.BossMineExitCount", -2147483647 - 1);
    Prefs::SetFloat("Quorbit.Audio.Volume", 0.3f);
    Prefs::SetString("Halvicorn.IAP.Pending", "sku.a|sku.b");
    Prefs::SetString(hostile, "Grüße ✓");
    Prefs::SetString("Quorbit.Gone", "soon");
    ASSERT_TRUE(Prefs::Flush());
    Prefs::DeleteKey("Quorbit.Gone");
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(Prefs::FlushCount(), 2);

    Reopen();
    EXPECT_EQ(Prefs::GetInt("Halvicorn.Ads.IsRemoved"), 1);
    EXPECT_EQ(Prefs::GetInt("Vorsel.Ads.BossMineExitCount"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetFloat("Quorbit.Audio.Volume"), 0.3f);
    EXPECT_EQ(Prefs::GetString("Halvicorn.IAP.Pending"), "sku.a|sku.b");
    EXPECT_EQ(Prefs::GetString(hostile), "Grüße ✓");
    EXPECT_FALSE(Prefs::HasKey("Quorbit.Gone"));
    EXPECT_EQ(Prefs::FlushCount(), 0);

    // A value of another kind reads as the fallback.
    EXPECT_EQ(Prefs::GetInt("Halvicorn.IAP.Pending", 7), 7);
    EXPECT_EQ(Prefs::GetString("Halvicorn.Ads.IsRemoved", "none"), "none");
    EXPECT_EQ(Prefs::GetFloat("Halvicorn.Ads.IsRemoved", -1.f), -1.f);
}

TEST_F(PrefsTest, OnlyFlushedChangesReachTheFile) {
    Prefs::SetInt("Quorbit.Analytics.UniqueMaxStage", 3);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::SetInt("Quorbit.Analytics.UniqueMaxStage", 9);
    Prefs::SetString("Quorbit.Unsaved", "x");
    EXPECT_EQ(Prefs::GetInt("Quorbit.Analytics.UniqueMaxStage"), 9);

    Reopen();
    EXPECT_EQ(Prefs::GetInt("Quorbit.Analytics.UniqueMaxStage"), 3);
    EXPECT_FALSE(Prefs::HasKey("Quorbit.Unsaved"));
}

TEST_F(PrefsTest, FlushesAfterTheFirstWriteTheirOwnKeys) {
    Prefs::SetString("Halvicorn.Currency.Gold", "120");
    Prefs::SetInt("Quorbit.Tutorial.Step", 2);
    Prefs::SetInt("Quorbit.Old", 1);
    ASSERT_TRUE(Prefs::Flush());
    // Other keys than the flushed ones, a longer one among them, and a delete.
    Prefs::SetString("Halvicorn.Currency.Gem", "7");
    Prefs::SetFloat("Quorbit.Settings.MusicVolumeAfterTheFirstLaunch", 0.25f);
    Prefs::DeleteKey("Quorbit.Old");
    ASSERT_TRUE(Prefs::Flush());
    Prefs::SetString("Halvicorn.Currency.Gold", "130");
    ASSERT_TRUE(Prefs::Flush());

    Reopen();
    EXPECT_EQ(Prefs::GetString("Halvicorn.Currency.Gold"), "130");
    EXPECT_EQ(Prefs::GetInt("Quorbit.Tutorial.Step"), 2);
    EXPECT_EQ(Prefs::GetString("Halvicorn.Currency.Gem"), "7");
    EXPECT_EQ(Prefs::GetFloat("Quorbit.Settings.MusicVolumeAfterTheFirstLaunch"), 0.25f);
    EXPECT_FALSE(Prefs::HasKey("Quorbit.Old"));
}

TEST_F(PrefsTest, WritingAnotherKindReplacesTheValue) {
    Prefs::SetInt("Halvicorn.Cooldown.daily.LastUnix", 5);
    Prefs::SetString("Halvicorn.Cooldown.daily.LastUnix", "1766700000");
    ASSERT_TRUE(Prefs::Flush());
    Reopen();
    EXPECT_EQ(Prefs::GetString("Halvicorn.Cooldown.daily.LastUnix"), "1766700000");
    EXPECT_EQ(Prefs::GetInt("Halvicorn.Cooldown.daily.LastUnix", -1), -1);
}

TEST_F(PrefsTest, FailedFlushKeepsTheChangesForTheNextFlush) {
    // A file where the data folder should be: the store cannot be opened.
    const auto blocked = folder.Path() / "blocked";
    { std::ofstream(blocked) << "x"; }
    platform::DataPaths::SetDataFolder(blocked);
    engine::LogCapture log;
    Prefs::SetInt("Quorbit.Key", 4);
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_TRUE(log.Contains("[Prefs] Cannot open preferences"));
    EXPECT_EQ(Prefs::GetInt("Quorbit.Key"), 4);

    platform::DataPaths::SetDataFolder(folder.Path() / "data");
    ASSERT_TRUE(Prefs::Flush());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Quorbit.Key"), 4);
}

TEST_F(PrefsTest, ASecondConnectionSeesEachFlushWhenItReturns) {
    Prefs::SetInt("Quorbit.Opened", 1);
    ASSERT_TRUE(Prefs::Flush());
    const PrefsFileReader reader(Prefs::FilePath());

    struct Step {
        const char* key;
        std::optional<std::string> value;  // none deletes the key
    };
    const std::vector<Step> steps = {
        {"Halvicorn.Currency.Gold", "120"}, {"Halvicorn.Currency.Gold", "95"},
        {"Halvicorn.Currency.Star", "300"}, {"Halvicorn.Currency.Star", std::nullopt},
        {"Halvicorn.Currency.Gold", "96"},
    };
    for (const Step& step : steps) {
        if (step.value)
            Prefs::SetString(step.key, *step.value);
        else
            Prefs::DeleteKey(step.key);
        ASSERT_TRUE(Prefs::Flush());
        EXPECT_EQ(reader.Value(step.key), step.value) << step.key;
    }
    EXPECT_EQ(reader.Value("Quorbit.Opened"), "1");
}

TEST_F(PrefsTest, AKilledProcessLosesNoFlushedChange) {
    Prefs::SetString("Quorbit.Kept", "before");
    Prefs::SetString("Quorbit.Dropped", "before");
    ASSERT_TRUE(Prefs::Flush());
    Reopen();  // the child opens a connection of its own; one must not cross a fork

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No test assertions here: an exit code tells the parent which step failed.
        Prefs::SetInt("Halvicorn.Currency.Gold", 1);
        if (!Prefs::Flush()) ::_exit(2);
        Prefs::SetInt("Halvicorn.Currency.Gold", 41);
        Prefs::SetFloat("Quorbit.Audio.Volume", 0.25f);
        Prefs::DeleteKey("Quorbit.Dropped");
        if (!Prefs::Flush()) ::_exit(3);
        Prefs::SetString("Quorbit.Unflushed", "lost");
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exited with " << WEXITSTATUS(status);

    // The killed process never checkpointed: its commits are only in the log.
    std::filesystem::path log = Prefs::FilePath();
    log += "-wal";
    std::error_code error;
    const auto logBytes = std::filesystem::file_size(log, error);
    ASSERT_FALSE(error) << log << ": " << error.message();
    EXPECT_GT(logBytes, 0u);

    EXPECT_EQ(Prefs::GetInt("Halvicorn.Currency.Gold"), 41);
    EXPECT_EQ(Prefs::GetFloat("Quorbit.Audio.Volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("Quorbit.Kept"), "before");
    EXPECT_FALSE(Prefs::HasKey("Quorbit.Dropped"));
    EXPECT_FALSE(Prefs::HasKey("Quorbit.Unflushed"));
}

TEST_F(PrefsTest, AStoreWrittenWithARollbackJournalKeepsItsValuesAndMovesToTheLog) {
    std::filesystem::create_directories(Prefs::FilePath().parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(::sqlite3_open(Prefs::FilePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(::sqlite3_exec(db,
                             "PRAGMA journal_mode = DELETE;"
                             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
                             "INSERT INTO prefs VALUES ('Halvicorn.Ads.IsRemoved', 1), ('Quorbit.Name', 'old');",
                             nullptr, nullptr, nullptr),
              SQLITE_OK);
    ::sqlite3_close(db);

    EXPECT_EQ(Prefs::GetInt("Halvicorn.Ads.IsRemoved"), 1);
    Prefs::SetString("Quorbit.Name", "new");
    ASSERT_TRUE(Prefs::Flush());
    const PrefsFileReader reader(Prefs::FilePath());
    EXPECT_EQ(reader.JournalMode(), "wal");
    EXPECT_EQ(reader.Value("Quorbit.Name"), "new");

    Reopen();
    EXPECT_EQ(Prefs::GetInt("Halvicorn.Ads.IsRemoved"), 1);
    EXPECT_EQ(Prefs::GetString("Quorbit.Name"), "new");
}

}  // namespace
