#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "platform/files/DataPaths.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using platform::Prefs;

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

}  // namespace
