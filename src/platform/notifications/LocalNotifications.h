#pragma once
// The device's local notifications: channels, the permission to post, and notifications scheduled by
// explicit id for a time on the device's clock. The stand-in keeps what is scheduled in memory, as the
// operating system would, so tests can read it; the permission prompt's answer is scripted (the player
// allows by default). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
};

struct LocalNotification {
    int Id = 0;
    std::string ChannelId;
    std::string Title;
    std::string Text;
    // When it shows, in Unix seconds of the device's clock.
    std::int64_t FireTimeUnix = 0;
    // Withdrawn when the player taps it.
    bool AutoCancel = true;
};

// One prompt for the permission to post; answered at once in the stand-in.
struct NotificationPermissionRequest {
    bool Granted = false;
};

class LocalNotifications {
public:
    // Registers the channel, replacing one of the same id.
    static void RegisterChannel(const NotificationChannel& channel);
    // The player has allowed notifications; false on a fresh device until a request is granted.
    static bool HasPostPermission();
    // Prompts the player; the answer is PermissionAnswer's.
    static std::shared_ptr<const NotificationPermissionRequest> RequestPostPermission();
    // Schedules the notification, replacing one of the same id.
    static void Send(const LocalNotification& notification);
    // Withdraws the notification of that id; an id with none is no error.
    static void Cancel(int id);

    // What a test reads: the registered channels in registration order, the scheduled notifications
    // in id order, and how many prompts were shown.
    static const std::vector<NotificationChannel>& Channels();
    static std::vector<LocalNotification> Scheduled();
    static std::optional<LocalNotification> ScheduledWithId(int id);
    static int PermissionRequestCount();
    // How the player answers the next prompts; true unless set.
    static void SetPermissionAnswer(bool allow);

    // No channel, nothing scheduled, no permission, prompts allowed.
    static void ResetStatics();
};

}  // namespace platform
