#pragma once
// The configuration asset "Config/OfflineNotificationConfig": the master switch and, for each of the
// three offline notifications, whether it is sent, its delay and cooldown, and its texts.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/resources/AssetLoader.h"

namespace quorbit {

struct NotificationTiming {
    bool Enabled = true;
    std::int64_t DelaySeconds = 0;     // at least 0
    std::int64_t CooldownSeconds = 0;  // at least 0
    std::string Title;
    std::string Body;
};

class OfflineNotificationConfig {
public:
    static constexpr std::string_view ResourcePath = "Config/OfflineNotificationConfig";

    bool Enabled = true;
    NotificationTiming IdleRewardFull;
    NotificationTiming StageCap;
    NotificationTiming ReturnReminder;

    // The record at ResourcePath, cached by the shared resource manager; none when missing.
    static Asset<OfflineNotificationConfig> Load();
    // "_enabled" and "_idleRewardFull", "_stageCap", "_returnReminder", each {"_enabled",
    // "_delaySeconds", "_cooldownSeconds", "_title", "_body"}. A missing switch reads true, a missing or
    // negative number 0, a missing text empty.
    static OfflineNotificationConfig FromJson(const nlohmann::json& json);
};

}  // namespace quorbit
