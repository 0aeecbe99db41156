#include "root/OfflineAppLifecycle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/time/ServerTime.h"
#include "engine/scene/Application.h"
#include "game/progression/OfflineProgressTest.h"
#include "platform/notifications/LocalNotifications.h"
#include "progression/ModeProgress.h"
#include "progression/OfflineNotificationScheduler.h"
#include "progression/OfflineProgress.h"
#include "support/FakeServerTime.h"

namespace quorbit {
namespace {

using platform::LocalNotifications;

class OfflineAppLifecycleTest : public testing_support::OfflineProgressTest {
protected:
    void SetUp() override {
        OfflineProgressTest::SetUp();
        assets_.Set("Config/OfflineNotificationConfig", R"({"_idleRewardFull": {"_delaySeconds": 28800}})");
        serverTime_->now = Now;
        ServerTime::SetSource(serverTime_);
        OfflineAppLifecycle::Install();
        PutStage(12);
    }

    static void Pause(bool paused) {
        engine::Application::SetPaused(paused);
        Frame();
    }

    std::shared_ptr<testing_support::FakeServerTime> serverTime_ = std::make_shared<testing_support::FakeServerTime>();
};

TEST_F(OfflineAppLifecycleTest, LeavingDatesTheSaveAndPlansTheNotificationsThenComingBackReplaysTheAbsence) {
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
    ModeProgress::Install({.currentContent = [] { return ContentType::Boss; }});
    Pause(true);
    EXPECT_FALSE(OfflineProgress::WasIdleWhenBackgrounded());
    serverTime_->now = Now + 3600;
    Pause(false);
    EXPECT_FALSE(OfflineProgress::LastResult().HasProgress());
    EXPECT_TRUE(GoldWallet::Amount().IsZero());
}

TEST_F(OfflineAppLifecycleTest, QuittingDatesTheSaveAndPlansTheNotifications) {
    engine::Application::Quit();
    Frame();
    EXPECT_EQ(ProcessPlayerData().LastSeenUnix.Value(), Now);
    EXPECT_TRUE(LocalNotifications::ScheduledWithId(OfflineNotificationScheduler::ReturnNotificationId));
}

}  // namespace
}  // namespace quorbit
