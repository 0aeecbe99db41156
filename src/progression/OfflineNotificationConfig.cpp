/*
 * Reads the offline notification settings from JSON, passing each notification's section through
 * one helper so that they share the same defaults and lower limits.
 */
#include "progression/OfflineNotificationConfig.h"

#include <algorithm>

#include "core/resources/JsonRecordLoader.h"
#include "core/resources/ResourceManager.h"
#include "progression/ConfigJsonFields.h"

namespace quorbit {
namespace {

using namespace ConfigJsonFields;

// A missing section does not switch its notification off: it yields an enabled timing with zero
// delay and empty texts. The scheduler then cancels the idle-reward notification because of the
// zero delay, but can still plan the return reminder.
NotificationTiming TimingOf(const nlohmann::json& config, const char* name) {
    const nlohmann::json* timing = Member(config, name);
    if (!timing) return {};
    return {
        .Enabled = BoolOf(*timing, "_enabled", true),
        .DelaySeconds = std::max<std::int64_t>(0, Int64Of(*timing, "_delaySeconds")),
        .CooldownSeconds = std::max<std::int64_t>(0, Int64Of(*timing, "_cooldownSeconds")),
        .Title = TextOf(*timing, "_title"),
        .Body = TextOf(*timing, "_body"),
    };
}

}  // namespace

Asset<OfflineNotificationConfig> OfflineNotificationConfig::Load() {
    return ResourceManager::GetShared<OfflineNotificationConfig>(std::string(ResourcePath));
}

OfflineNotificationConfig OfflineNotificationConfig::FromJson(const nlohmann::json& json) {
    OfflineNotificationConfig config;
    config.Enabled = BoolOf(json, "_enabled", true);
    config.IdleRewardFull = TimingOf(json, "_idleRewardFull");
    config.StageCap = TimingOf(json, "_stageCap");
    config.ReturnReminder = TimingOf(json, "_returnReminder");
    return config;
}

}  // namespace quorbit
