#pragma once
// The local notifications planned whenever the app goes to the background and withdrawn when it comes
// back: the idle reward is full, offline progress reached its stage cap, and a return reminder. Each id
// keeps the fire time of its last scheduled notification in the preferences, so a notification that did
// fire holds back the next one of its id for its cooldown. Now is the trusted server time when there is
// one, else the device's clock. Main thread only.

#include <cstdint>
#include <string_view>

#include "progression/OfflineNotificationConfig.h"

namespace quorbit {

class OfflineNotificationScheduler {
public:
    static constexpr int IdleRewardNotificationId = 41001;
    static constexpr int StageCapNotificationId = 41002;
    static constexpr int ReturnNotificationId = 41003;
    static constexpr std::string_view ChannelId = "offline_progress";
    static constexpr std::string_view ChannelName = "Offline Progress";
    static constexpr std::string_view ChannelDescription = "Offline reward and progress reminders";
    // Values are decimal Unix seconds; a missing or unreadable one reads 0.
    static constexpr std::string_view LastOpenUnixKey = "OfflineNotification.LastOpenUnix";
    static constexpr std::string_view LastFireUnixKeyPrefix = "OfflineNotification.LastFireUnix.";

    OfflineNotificationScheduler() = delete;

    // With the configuration present and switched on: plans the idle-reward and stage-cap notifications
    // when the app left the idle stage (else cancels them), the return reminder at the last open time
    // plus its delay (at least a second from now), and flushes the preferences. Otherwise nothing at all.
    static void ScheduleForBackground();
    // Cancels all three, forgets the fire times still in the future (they never fired), stores now as
    // the last open time and flushes the preferences, then registers the channel.
    static void EnterForeground();
    static void CancelScheduled();
    static void CancelScheduled(int id);
    // A delay of 0 or less cancels the id; otherwise ScheduleAt now + delay.
    static void ScheduleAfter(int id, const NotificationTiming& timing, std::int64_t nowUnix,
                              std::int64_t delaySeconds);
    // Cancels the id when the timing is off or fireUnix is not ahead of now; leaves everything as it is
    // while the id's last fire time plus the cooldown lies beyond fireUnix; else sends it on the channel
    // and stores fireUnix as the id's fire time.
    static void ScheduleAt(int id, const NotificationTiming& timing, std::int64_t fireUnix);
    // Registers the channel; without the permission to post, asks for it and keeps the request.
    static void EnsurePermissionAndChannel();

    // Forgets the kept permission request.
    static void ResetStatics();
};

}  // namespace quorbit
