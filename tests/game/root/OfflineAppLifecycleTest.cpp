/*
 * Raises boot completions, pauses and quits by hand against a fake server clock, and checks what
 * the installed lifecycle hooks do to the save's last-seen time, the local notifications and the
 * offline rewards. Leaving dates the save and plans notifications; coming back withdraws them and
 * replays the time between the two. The hooks act only once PlayerBootStep has been announced, so
 * most tests raise that first and then move the clock between leaving and returning.
 */
#include "root/OfflineAppLifecycle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/time/ServerTime.h"
#include "engine/scene/Application.h"
#include "framework/boot/Boot.h"
#include "framework/boot/BootStep.h"
#include "game/progression/OfflineProgressTest.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/prefs/Prefs.h"
#include "progression/ModeProgress.h"
#include "progression/OfflineNotificationScheduler.h"
#include "progression/OfflineProgress.h"
#include "root/boot/PlayerBootStep.h"
#include "support/FakeServerTime.h"

namespace quorbit {
namespace {

using platform::LocalNotifications;

// A step of another type, to show that its completion does not switch the hooks on.
class SettingsBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override { co_return; }
};

class OfflineAppLifecycleTest : public testing_support::OfflineProgressTest {
protected:
    void SetUp() override {
        OfflineProgressTest::SetUp();
        // The delay of 28800 seconds is eight hours.
        assets_.Set("Config/OfflineNotificationConfig", R"({"_idleRewardFull": {"_delaySeconds": 28800}})");
        serverTime_->now = Now;
        ServerTime::SetSource(serverTime_);
        OfflineAppLifecycle::Install();
        PutStage(12);
    }

    // The boot announces that a step of that type has run.
    template <typename Step>
    static void Completed() {
        // The step is only announced, never run, so whatever PlayerBootStep does itself has no
        // part in these tests.
        Step step;
        halvicorn::Boot::OnStepCompleted().Raise(step);
    }

    static void Pause(bool paused) {
        engine::Application::SetPaused(paused);
        Frame();
    }

    // Kept by the fixture as well as handed to ServerTime, so a test can move the clock after the
    // source is set.
    std::shared_ptr<testing_support::FakeServerTime> serverTime_ = std::make_shared<testing_support::FakeServerTime>();
};

TEST_F(OfflineAppLifecycleTest, LeavingDatesTheSaveAndPlansTheNotificationsThenComingBackReplaysTheAbsence) {
    Completed<PlayerBootStep>();
    // Makes a wrong starting point visible: counted from here, the absence would be 5000 + 3600 =
    // 8600 seconds instead of 3600.
    ProcessPlayerData().LastSeenUnix.SetValue(Now - 5000);  // the start-up, long before leaving
    Pause(true);
    EXPECT_EQ(ProcessPlayerData().LastSeenUnix.Value(), Now);
    EXPECT_TRUE(LocalNotifications::ScheduledWithId(OfflineNotificationScheduler::IdleRewardNotificationId));
    EXPECT_TRUE(OfflineProgress::WasIdleWhenBackgrounded());

    std::vector<std::int64_t> resumed;
    OfflineProgress::Resumed().Add([&](const OfflineProgressResult& r) { resumed.push_back(r.AwaySeconds()); });
    serverTime_->now = Now + 3600;
    Pause(false);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_EQ(resumed, std::vector<std::int64_t>{3600});  // the hour away, not the session before it
    EXPECT_EQ(ProcessPlayerData().LastSeenUnix.Value(), Now + 3600);
    EXPECT_FALSE(GoldWallet::Amount().IsZero());
}

TEST_F(OfflineAppLifecycleTest, LeavingASideModeReplaysNothingOnReturn) {
    Completed<PlayerBootStep>();
    // Reports a boss fight as the current content, so the player does not count as idle at the
    // moment of leaving.
    ModeProgress::Install({.currentContent = [] { return ContentType::Boss; }});
    Pause(true);
    EXPECT_FALSE(OfflineProgress::WasIdleWhenBackgrounded());
    serverTime_->now = Now + 3600;
    Pause(false);
    EXPECT_FALSE(OfflineProgress::LastResult().HasProgress());
    EXPECT_TRUE(GoldWallet::Amount().IsZero());
}

TEST_F(OfflineAppLifecycleTest, QuittingDatesTheSaveAndPlansTheNotifications) {
    Completed<PlayerBootStep>();
    engine::Application::Quit();
    Frame();
    EXPECT_EQ(ProcessPlayerData().LastSeenUnix.Value(), Now);
    EXPECT_TRUE(LocalNotifications::ScheduledWithId(OfflineNotificationScheduler::ReturnNotificationId));
}

TEST_F(OfflineAppLifecycleTest, TheStartUpWithdrawsTheNotificationsAndCountsAsAnOpening) {
    // Stands for a notification left over from an earlier session; it is not due for another five
    // seconds, so only a withdrawal can remove it.
    LocalNotifications::Send({.Id = OfflineNotificationScheduler::ReturnNotificationId, .FireTimeUnix = Now + 5});
    Completed<PlayerBootStep>();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_EQ(platform::Prefs::GetString(OfflineNotificationScheduler::LastOpenUnixKey), std::to_string(Now));
}

TEST_F(OfflineAppLifecycleTest, BeforeTheStartUpStepHasRunLeavingAndComingBackTouchNothing) {
    ProcessPlayerData().LastSeenUnix.SetValue(Now - 5000);  // the absence the start-up is about to replay
    Completed<SettingsBootStep>();
    Pause(true);
    serverTime_->now = Now + 3600;
    Pause(false);
    // Dating the save this early would wipe out the 5000 seconds of absence still to be replayed.
    EXPECT_EQ(ProcessPlayerData().LastSeenUnix.Value(), Now - 5000);
    EXPECT_FALSE(OfflineProgress::LastResult().HasProgress());
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());

    // The same hooks work from here on. The clock still stands an hour later, so quitting writes
    // Now + 3600.
    Completed<PlayerBootStep>();
    engine::Application::Quit();
    Frame();
    EXPECT_EQ(ProcessPlayerData().LastSeenUnix.Value(), Now + 3600);
}

}  // namespace
}  // namespace quorbit
