#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <map>

#include "engine/core/Statics.h"

namespace platform {
namespace {

struct State {
    std::vector<NotificationChannel> channels;
    std::map<int, LocalNotification> scheduled;
    bool permitted = false;
    bool answer = true;
    int requests = 0;
};

State& S() {
    static State state;
    return state;
}

ENGINE_REGISTER_STATICS(Platform, &LocalNotifications::ResetStatics);

}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::vector<NotificationChannel>& channels = S().channels;
    const auto same = std::ranges::find(channels, channel.Id, &NotificationChannel::Id);
    if (same != channels.end()) {
        *same = channel;
    } else {
        channels.push_back(channel);
    }
}

bool LocalNotifications::HasPostPermission() { return S().permitted; }

std::shared_ptr<const NotificationPermissionRequest> LocalNotifications::RequestPostPermission() {
    State& s = S();
    ++s.requests;
    s.permitted = s.answer;
    return std::make_shared<const NotificationPermissionRequest>(NotificationPermissionRequest{s.answer});
}

void LocalNotifications::Send(const LocalNotification& notification) { S().scheduled[notification.Id] = notification; }

void LocalNotifications::Cancel(int id) { S().scheduled.erase(id); }

const std::vector<NotificationChannel>& LocalNotifications::Channels() { return S().channels; }

std::vector<LocalNotification> LocalNotifications::Scheduled() {
    std::vector<LocalNotification> scheduled;
    for (const auto& [id, notification] : S().scheduled) scheduled.push_back(notification);
    return scheduled;
}

std::optional<LocalNotification> LocalNotifications::ScheduledWithId(int id) {
    const auto found = S().scheduled.find(id);
    if (found == S().scheduled.end()) return std::nullopt;
    return found->second;
}

int LocalNotifications::PermissionRequestCount() { return S().requests; }

void LocalNotifications::SetPermissionAnswer(bool allow) { S().answer = allow; }

void LocalNotifications::ResetStatics() { S() = State(); }

}  // namespace platform
