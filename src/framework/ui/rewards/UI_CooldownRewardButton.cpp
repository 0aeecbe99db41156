/*
 * Gates a reward behind a waiting time that outlives the session, by storing the last claim in
 * Prefs as Unix seconds. CanBegin refuses while SecondsRemaining is above zero and otherwise
 * leaves the decision to the base class; BeginAction stores the new claim time and reports
 * success. The key contains ActionKey(), so buttons with the same action key share one cooldown.
 */
#include "framework/ui/rewards/UI_CooldownRewardButton.h"

#include <algorithm>
#include <limits>

#include "engine/core/WallClock.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/Format.h"
#include "engine/text/NumberParse.h"
#include "engine/ui/JsonFields.h"
#include "platform/prefs/Prefs.h"

namespace halvicorn {

std::string UI_CooldownRewardButton::LastClaimKey() const { return "Halvicorn.Cooldown." + ActionKey() + ".LastUnix"; }

std::int64_t UI_CooldownRewardButton::LastClaim() const {
    return engine::TryParseInt64(platform::Prefs::GetString(LastClaimKey(), "0")).value_or(0);
}

std::int64_t UI_CooldownRewardButton::UtcNowOverride() { return engine::WallClock::UtcNowUnix(); }

std::int64_t UI_CooldownRewardButton::SecondsRemaining() {
    const std::int64_t last = LastClaim();
    // Zero stands for never claimed; a missing or unparsable entry also reads as zero, so the
    // button is ready.
    if (last == 0) return 0;
    // A corrupt stored time must not overflow the sums: they saturate instead.
    std::int64_t readyAt = 0;
    if (__builtin_add_overflow(last, cooldownSeconds_, &readyAt))
        readyAt = last > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    std::int64_t remaining = 0;
    if (__builtin_sub_overflow(readyAt, UtcNowOverride(), &remaining))
        remaining = readyAt > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    // A claim at 1000 with a cooldown of 300 is ready at 1300: at 1100 this gives 200, at 1400 it
    // gives 0 rather than -100.
    return std::max<std::int64_t>(0, remaining);
}

bool UI_CooldownRewardButton::CanBegin(FailureReason& reason, std::string& message) {
    const std::int64_t remaining = SecondsRemaining();
    if (remaining > 0) {
        reason = FailureReason::Cooldown;
        message = engine::Format("On cooldown for {0}s more.", remaining);
        return false;
    }
    return UI_RewardActionButton::CanBegin(reason, message);
}

void UI_CooldownRewardButton::BeginAction(const std::string& token) {
    // Stored before success is reported, so code run by the report already finds the new cooldown
    // in place.
    platform::Prefs::SetString(LastClaimKey(), std::to_string(UtcNowOverride()));
    (void)platform::Prefs::Flush();
    ReportSuccess(token, rewards_);
}

void UI_CooldownRewardButton::SetFields(const nlohmann::json& fields) {
    UI_RewardActionButton::SetFields(fields);
    engine::ui_fields::Read(fields, "cooldownSeconds", cooldownSeconds_);
    ReadRewards(fields, rewards_);
}

ENGINE_REGISTER_COMPONENT(UI_CooldownRewardButton, "UI_CooldownRewardButton");

}  // namespace halvicorn
