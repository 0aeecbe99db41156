/*
 * Plans local notifications when the app leaves and withdraws them when it returns, using stored
 * Unix times to carry the last open and last fire times across process restarts.
 * ScheduleForBackground sends relative delays through ScheduleAfter and the reminder's absolute
 * time directly to ScheduleAt, which cancels, leaves alone or sends. EnterForeground has to run on
 * return, since it clears the fire times that were never reached and would otherwise count towards
 * a cooldown.
 */
#include "progression/OfflineNotificationScheduler.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "core/time/ServerTime.h"
#include "engine/core/Statics.h"
#include "engine/core/WallClock.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/prefs/Prefs.h"
#include "progression/OfflineProgress.h"

namespace quorbit {
namespace {

using platform::LocalNotifications;
using platform::Prefs;

constexpr int NotificationIds[] = {OfflineNotificationScheduler::IdleRewardNotificationId,
                                   OfflineNotificationScheduler::StageCapNotificationId,
                                   OfflineNotificationScheduler::ReturnNotificationId};

// Kept for the life of the process, as the platform's prompt needs.
std::shared_ptr<const platform::NotificationPermissionRequest>& PermissionRequest() {
    static std::shared_ptr<const platform::NotificationPermissionRequest> request;
    return request;
}

ENGINE_REGISTER_STATICS(Game, &OfflineNotificationScheduler::ResetStatics);

std::int64_t NowUnix() { return ServerTime::Now().value_or(engine::WallClock::UtcNowUnix()); }

std::string LastFireKey(int id) {
    return std::string(OfflineNotificationScheduler::LastFireUnixKeyPrefix) + std::to_string(id);
}

std::int64_t ReadUnix(std::string_view key) {
    const std::string text = Prefs::GetString(key);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x" stops the parse early and reads as 0, as do empty,
    // overflowing and negative values.
    return error == std::errc() && end == text.data() + text.size() ? std::max<std::int64_t>(0, value) : 0;
}

void WriteUnix(std::string_view key, std::int64_t unix) {
    Prefs::SetString(key, std::to_string(std::max<std::int64_t>(0, unix)));
}

void FlushPreferences() { (void)Prefs::Flush(); }  // a failed flush is logged and retried by the next one

}  // namespace

void OfflineNotificationScheduler::ScheduleForBackground() {
    const Asset<OfflineNotificationConfig> config = OfflineNotificationConfig::Load();
    if (!config || !config->Enabled) return;
    EnsurePermissionAndChannel();
    const std::int64_t now = NowUnix();
    if (OfflineProgress::WasIdleWhenBackgrounded()) {
        ScheduleAfter(IdleRewardNotificationId, config->IdleRewardFull, now, config->IdleRewardFull.DelaySeconds);
        const NotificationTiming& stageCap = config->StageCap;
        // Here the configured delay is the prediction's search limit, not the wait. With a limit
        // of 28800, a cap reached after 5400 seconds is announced at 5400, and one beyond the
        // limit cancels the notification. A disabled timing skips the prediction work.
        const std::optional<std::int64_t> predicted =
            stageCap.Enabled ? OfflineProgress::TryPredictStageCapSeconds(stageCap.DelaySeconds) : std::nullopt;
        if (predicted) {
            ScheduleAfter(StageCapNotificationId, stageCap, now, *predicted);
        } else {
            CancelScheduled(StageCapNotificationId);
        }
    } else {
        CancelScheduled(IdleRewardNotificationId);
        CancelScheduled(StageCapNotificationId);
    }
    const NotificationTiming& reminder = config->ReturnReminder;
    // The reminder counts from the last open, not from leaving. Opened at 1000 with a delay of
    // 600, leaving at 1200 plans 1600; leaving at 2000 plans 2001, because ScheduleAt would cancel
    // a time already past.
    ScheduleAt(ReturnNotificationId, reminder, std::max(now + 1, ReadUnix(LastOpenUnixKey) + reminder.DelaySeconds));
    FlushPreferences();
}

void OfflineNotificationScheduler::EnterForeground() {
    CancelScheduled();
    const std::int64_t now = NowUnix();
    for (int id : NotificationIds) {
        // If kept, an unreached fire time of 1500 with a cooldown of 600 would block new ones
        // before 2100 although nothing was shown.
        if (ReadUnix(LastFireKey(id)) > now) Prefs::DeleteKey(LastFireKey(id));
    }
    WriteUnix(LastOpenUnixKey, now);
    FlushPreferences();
    EnsurePermissionAndChannel();
}

void OfflineNotificationScheduler::CancelScheduled() {
    for (int id : NotificationIds) CancelScheduled(id);
}

void OfflineNotificationScheduler::CancelScheduled(int id) { LocalNotifications::Cancel(id); }

void OfflineNotificationScheduler::ScheduleAfter(int id, const NotificationTiming& timing, std::int64_t nowUnix,
                                                 std::int64_t delaySeconds) {
    if (delaySeconds <= 0) {
        CancelScheduled(id);
        return;
    }
    ScheduleAt(id, timing, nowUnix + delaySeconds);
}

void OfflineNotificationScheduler::ScheduleAt(int id, const NotificationTiming& timing, std::int64_t fireUnix) {
    const std::int64_t now = NowUnix();
    if (!timing.Enabled || now >= fireUnix) {
        CancelScheduled(id);
        return;
    }
    const std::int64_t last = ReadUnix(LastFireKey(id));
    // The cooldown is measured against the new fire time, not against now: after a last fire at
    // 1000 with a cooldown of 600, 1500 is dropped and 1600 is sent. Returning without a cancel
    // keeps a notification that is already scheduled.
    if (last > 0 && fireUnix < last + timing.CooldownSeconds) return;
    // fireUnix may be in server time, so the remaining wait is added to the device's clock. With
    // server time 1000, device time 1300 and a fire time of 1600, the notification is set for
    // 1900.
    LocalNotifications::Send({
        .Id = id,
        .ChannelId = std::string(ChannelId),
        .Title = timing.Title,
        .Text = timing.Body,
        .FireTimeUnix = engine::WallClock::UtcNowUnix() + std::max<std::int64_t>(1, fireUnix - now),
        .AutoCancel = true,
    });
    // Stored on the same clock as NowUnix, not as the device time sent above, so later comparisons
    // hold. Flushing is left to the caller.
    WriteUnix(LastFireKey(id), fireUnix);
}

void OfflineNotificationScheduler::EnsurePermissionAndChannel() {
    LocalNotifications::RegisterChannel({
        .Id = std::string(ChannelId),
        .Name = std::string(ChannelName),
        .Description = std::string(ChannelDescription),
        .Importance = platform::NotificationImportance::Default,
    });
    // A new request replaces the one kept from an earlier call.
    if (!LocalNotifications::HasPostPermission()) PermissionRequest() = LocalNotifications::RequestPostPermission();
}

void OfflineNotificationScheduler::ResetStatics() { PermissionRequest().reset(); }

}  // namespace quorbit
