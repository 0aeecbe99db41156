/*
 * Checks what is planned as local notifications when the player leaves the game, and what is
 * undone on return. Leaving reads the configuration, the last opening time, the stage catch-up and
 * the session's eligibility, then plans up to three notifications with fixed ids. Each planned
 * fire time is also stored in the preferences, where it serves as the cooldown for the next one
 * with that id. Returning cancels what is pending and forgets stored times that were never
 * reached. Stored times follow the server's clock, while the notifications themselves are set on
 * the device's clock, so the two differ by 7 seconds here.
 */
#include "progression/OfflineNotificationScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/ServerTime.h"
#include "engine/core/WallClock.h"
#include "game/progression/OfflineProgressTest.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/prefs/Prefs.h"
#include "progression/OfflineProgressSessionEligibility.h"
#include "support/FakeServerTime.h"

namespace quorbit {
namespace {

using platform::LocalNotifications;
using platform::Prefs;
using Scheduler = OfflineNotificationScheduler;

constexpr int IdleReward = Scheduler::IdleRewardNotificationId;
constexpr int StageCap = Scheduler::StageCapNotificationId;
constexpr int Return = Scheduler::ReturnNotificationId;

class OfflineNotificationSchedulerTest : public testing_support::OfflineProgressTest {
protected:
    // The device's clock runs 7 s behind the server's.
    static constexpr std::int64_t DeviceNow = Now - 7;

    // Both clocks are set explicitly, so a mix-up of server and device time shows as an error of 7
    // seconds. Stage 12 is the starting point for the catch-up cases.
    void SetUp() override {
        OfflineProgressTest::SetUp();
        serverTime_->now = Now;
        ServerTime::SetSource(serverTime_);
        engine::WallClock::SetUtcNow(static_cast<double>(DeviceNow));
        Configure(true);
        PutStage(12);
    }

    // Each entry has its own delay and cooldown, so a swapped setting would show in the expected
    // times. The shared cache must be reset after the asset changes, or a configuration loaded
    // earlier would still be used.
    void Configure(bool enabled) {
        assets_.Set("Config/OfflineNotificationConfig",
                    std::string(R"({"_enabled": )") + (enabled ? "true" : "false") + R"(,
            "_idleRewardFull": {"_delaySeconds": 28800, "_cooldownSeconds": 43200, "_title": "Full", "_body": "Come back"},
            "_stageCap": {"_delaySeconds": 3600, "_cooldownSeconds": 600, "_title": "Cap", "_body": "Caught up"},
            "_returnReminder": {"_delaySeconds": 86400, "_cooldownSeconds": 86400, "_title": "Miss", "_body": "Return"}})");
        ResourceManager::ResetSharedCache();
    }

    static void PutLastOpen(std::int64_t unix) { Prefs::SetString(Scheduler::LastOpenUnixKey, std::to_string(unix)); }
    static std::string LastFireKey(int id) {
        return std::string(Scheduler::LastFireUnixKeyPrefix) + std::to_string(id);
    }
    static void PutLastFire(int id, std::int64_t unix) { Prefs::SetString(LastFireKey(id), std::to_string(unix)); }
    // The fallback text tells a key that was never written, or was removed, from any stored time.
    static std::string LastFire(int id) { return Prefs::GetString(LastFireKey(id), "none"); }

    // "id@seconds after the device's now" of every scheduled notification.
    static std::vector<std::string> Planned() {
        std::vector<std::string> planned;
        for (const platform::LocalNotification& n : LocalNotifications::Scheduled())
            planned.push_back(std::to_string(n.Id) + "@" + std::to_string(n.FireTimeUnix - DeviceNow));
        return planned;
    }
    // Goes straight to the notification service, so no fire time is recorded and no cooldown
    // starts. Its offset of 5 seconds and its title tell it from anything the scheduler plans.
    static void SendStale(int id) {
        LocalNotifications::Send({.Id = id, .Title = "stale", .FireTimeUnix = DeviceNow + 5});
    }

    std::shared_ptr<testing_support::FakeServerTime> serverTime_ = std::make_shared<testing_support::FakeServerTime>();
};

TEST_F(OfflineNotificationSchedulerTest, LeavingTheIdleStagePlansTheIdleRewardAndTheReturnReminder) {
    PutLastOpen(Now - 1000);
    Scheduler::ScheduleForBackground();

    // The idle reward counts from leaving, so it is due after its full 28800 seconds. The reminder
    // counts from the last opening 1000 seconds ago: 86400 - 1000 = 85400. No catch-up is set, so
    // the stage cap is missing.
    EXPECT_EQ(Planned(), (std::vector<std::string>{"41001@28800", "41003@85400"}));
    const platform::LocalNotification idle = *LocalNotifications::ScheduledWithId(IdleReward);
    EXPECT_EQ(idle.ChannelId, "offline_progress");
    EXPECT_EQ(idle.Title, "Full");
    EXPECT_EQ(idle.Text, "Come back");
    EXPECT_TRUE(idle.AutoCancel);
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    const platform::NotificationChannel& channel = LocalNotifications::Channels()[0];
    EXPECT_EQ(channel.Id, "offline_progress");
    EXPECT_EQ(channel.Name, "Offline Progress");
    EXPECT_EQ(channel.Description, "Offline reward and progress reminders");
    EXPECT_EQ(channel.Importance, platform::NotificationImportance::Default);

    // The fire times are the server's and reach the store.
    Prefs::ResetStatics();
    EXPECT_EQ(LastFire(IdleReward), std::to_string(Now + 28800));
    EXPECT_EQ(LastFire(Return), std::to_string(Now - 1000 + 86400));
    EXPECT_EQ(LastFire(StageCap), "none");
}

TEST_F(OfflineNotificationSchedulerTest, TheReturnReminderFiresASecondAfterLeavingOnceItsDelayHasPassed) {
    for (const std::optional<std::int64_t> lastOpen :
         {std::optional<std::int64_t>(Now - 100'000), std::optional<std::int64_t>()}) {
        SCOPED_TRACE(lastOpen ? "opened long ago" : "never opened");
        if (lastOpen) PutLastOpen(*lastOpen);
        // The reminder planned in the previous round would otherwise hold this one back through
        // its cooldown of a day.
        Prefs::DeleteKey(LastFireKey(Return));
        Scheduler::ScheduleForBackground();
        // With the delay already over, the due time lies in the past, so it is moved to one second
        // from now instead of being dropped.
        EXPECT_EQ(LocalNotifications::ScheduledWithId(Return)->FireTimeUnix, DeviceNow + 1);
    }
}

// Going from stage 12 to 15 takes 3 * 2.5 = 7.5 seconds, rounded up to 8. For 2000 stages the 5000
// seconds exceed the configured 3600, so nothing is planned, and without a target there is no cap
// to report.
TEST_F(OfflineNotificationSchedulerTest, AStageCapNotificationNeedsACatchUpThatEndsWithinItsDelay) {
    const struct {
        int target;
        std::vector<std::string> planned;
    } cases[] = {
        {15, {"41001@28800", "41002@8", "41003@1"}},  // three stages of 2.5 s
        {0, {"41001@28800", "41003@1"}},
        {12 + 2000, {"41001@28800", "41003@1"}},  // 5000 s: beyond the stage-cap delay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Clears the cooldowns left by the previous case, which would otherwise suppress this
        // one's notifications.
        for (int id : {IdleReward, StageCap, Return}) Prefs::DeleteKey(LastFireKey(id));
        // In the cases that plan no stage cap, this earlier one must be withdrawn; a leftover
        // would show up as 41002@5.
        SendStale(StageCap);
        PutCatchUpTarget(c.target);
        Scheduler::ScheduleForBackground();
        EXPECT_EQ(Planned(), c.planned);
    }
}

TEST_F(OfflineNotificationSchedulerTest, LeavingFromASideModeWithdrawsTheOfflineNotificationsButNotTheReminder) {
    SendStale(IdleReward);
    SendStale(StageCap);
    // Marks the session as not idle. The idle reward and the stage cap depend on this flag, but
    // the reminder does not.
    OfflineProgressSessionEligibility::Record(false);
    Scheduler::ScheduleForBackground();
    EXPECT_EQ(Planned(), std::vector<std::string>{"41003@1"});
}

TEST_F(OfflineNotificationSchedulerTest, WithTheMasterSwitchOffOrNoConfigurationNothingChanges) {
    for (bool configured : {true, false}) {
        SCOPED_TRACE(configured ? "switched off" : "no configuration");
        if (configured) {
            Configure(false);
        } else {
            assets_.Erase("Config/OfflineNotificationConfig");
            ResourceManager::ResetSharedCache();
        }
        SendStale(IdleReward);
        OfflineProgressSessionEligibility::Record(false);
        Scheduler::ScheduleForBackground();
        // The session is not eligible, which would normally withdraw the idle reward. The stale
        // one surviving shows that the scheduler stops before it reaches that step, and also
        // before it makes a channel or asks for permission.
        EXPECT_EQ(Planned(), std::vector<std::string>{"41001@5"});
        EXPECT_TRUE(LocalNotifications::Channels().empty());
        EXPECT_EQ(LocalNotifications::PermissionRequestCount(), 0);
        EXPECT_EQ(LastFire(Return), "none");
    }
}

// The cooldown is measured between fire times, not from now. With 600 seconds, a gap of 599 is too
// short and a gap of exactly 600 is enough. A stored 0 lies so far back that it holds nothing up.
TEST_F(OfflineNotificationSchedulerTest, ANotificationHoldsBackTheNextOfItsIdForItsCooldown) {
    const NotificationTiming timing{.CooldownSeconds = 600, .Title = "Cap"};
    const std::int64_t fire = Now + 1000;
    const struct {
        std::int64_t lastFire;
        bool sent;
    } cases[] = {
        {0, true},
        {fire - 599, false},
        {fire - 600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastFire);
        SendStale(StageCap);
        PutLastFire(StageCap, c.lastFire);
        Scheduler::ScheduleAt(StageCap, timing, fire);
        const platform::LocalNotification planned = *LocalNotifications::ScheduledWithId(StageCap);
        EXPECT_EQ(planned.Title, c.sent ? "Cap" : "stale");  // a held-back one leaves the earlier one alone
        // A held-back notification must not overwrite the stored time, or each attempt would push
        // the cooldown further out.
        EXPECT_EQ(LastFire(StageCap), std::to_string(c.sent ? fire : c.lastFire));
    }
}

// A timing that is off, or a fire time at or before now, means the notification is no longer
// wanted, so a pending one with that id is removed. This differs from a cooldown, which leaves it
// pending.
TEST_F(OfflineNotificationSchedulerTest, AnOffTimingAFireTimeNotAheadOrNoDelayCancels) {
    const NotificationTiming on{.Title = "Cap"};
    const NotificationTiming off{.Enabled = false, .Title = "Cap"};
    const struct {
        const char* name;
        const NotificationTiming& timing;
        std::int64_t delay;
    } cases[] = {{"off", off, 60}, {"now", on, 0}, {"past", on, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SendStale(StageCap);
        Scheduler::ScheduleAfter(StageCap, c.timing, Now, c.delay);
        EXPECT_FALSE(LocalNotifications::ScheduledWithId(StageCap));
        Scheduler::ScheduleAt(StageCap, c.timing, Now + c.delay);
        EXPECT_FALSE(LocalNotifications::ScheduledWithId(StageCap));
    }
    // Cancelling records no fire time, so it starts no cooldown.
    EXPECT_EQ(LastFire(StageCap), "none");
}

TEST_F(OfflineNotificationSchedulerTest, ComingBackForgetsTheFireTimesThatNeverCame) {
    Scheduler::ScheduleForBackground();  // the idle reward for Now + 8 h

    // The idle reward was due 28800 seconds after leaving, so at 60 seconds its stored time still
    // lies ahead and is erased.
    serverTime_->now = Now + 60;  // back before it fired
    Scheduler::EnterForeground();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_EQ(LastFire(IdleReward), "none");
    // Drops the values held in memory, so the next read shows that the opening time reached the
    // store.
    Prefs::ResetStatics();
    EXPECT_EQ(Prefs::GetString(Scheduler::LastOpenUnixKey), std::to_string(Now + 60));

    // The cancelled one does not hold back the next.
    Scheduler::ScheduleForBackground();
    ASSERT_TRUE(LocalNotifications::ScheduledWithId(IdleReward));
    EXPECT_EQ(LastFire(IdleReward), std::to_string(Now + 60 + 28800));

    // The stored time is now 10 seconds in the past, so it is kept as a notification that did
    // fire. A new one would be due 28810 seconds after it, which is inside the cooldown of 43200.
    serverTime_->now = Now + 60 + 28800 + 10;  // back after it fired: it counts for 12 h
    Scheduler::EnterForeground();
    EXPECT_EQ(LastFire(IdleReward), std::to_string(Now + 60 + 28800));
    Scheduler::ScheduleForBackground();
    EXPECT_FALSE(LocalNotifications::ScheduledWithId(IdleReward));
}

// Each refusal leads to another request, which gives 2. The last two calls add just one between
// them, because the first accepted answer ends the asking. Setting up the channel repeatedly still
// leaves a single one.
TEST_F(OfflineNotificationSchedulerTest, PermissionIsAskedUntilThePlayerAllows) {
    LocalNotifications::SetPermissionAnswer(false);
    Scheduler::EnsurePermissionAndChannel();
    Scheduler::EnsurePermissionAndChannel();
    EXPECT_EQ(LocalNotifications::PermissionRequestCount(), 2);
    LocalNotifications::SetPermissionAnswer(true);
    Scheduler::EnterForeground();
    Scheduler::ScheduleForBackground();
    EXPECT_EQ(LocalNotifications::PermissionRequestCount(), 3);
    EXPECT_EQ(LocalNotifications::Channels().size(), 1u);
}

// An empty server time makes the scheduler fall back to the device, so the stored time is 7
// seconds earlier than it would be on the server's clock.
TEST_F(OfflineNotificationSchedulerTest, WithoutServerTimeTheDevicesClockIsNow) {
    serverTime_->now.reset();
    Scheduler::ScheduleForBackground();
    EXPECT_EQ(LastFire(IdleReward), std::to_string(DeviceNow + 28800));
}

}  // namespace
}  // namespace quorbit
