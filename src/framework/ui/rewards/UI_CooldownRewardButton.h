#pragma once
// A reward button that pays its rewards at once and may be used again only after a cooldown. The last
// claim is kept in the preference store under "Halvicorn.Cooldown." + actionKey + ".LastUnix" (Unix
// seconds as decimal text, flushed at every claim). The interactable state follows the cooldown only at
// refreshes (enable and state changes), not by itself as time passes.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/rewards/UI_RewardActionButton.h"

namespace halvicorn {

class UI_CooldownRewardButton : public UI_RewardActionButton {
public:
    // Seconds until the next claim; 0 when never claimed or the cooldown has run out.
    std::int64_t SecondsRemaining();
    bool IsReady() { return SecondsRemaining() == 0; }
    // "Halvicorn.Cooldown." + actionKey + ".LastUnix".
    std::string LastClaimKey() const;

    // Refuses with Cooldown and "On cooldown for {0}s more." while seconds remain.
    bool CanBegin(FailureReason& reason, std::string& message) override;

    // Fields: cooldownSeconds (default 86400), rewards, and the reward button's.
    void SetFields(const nlohmann::json& fields);

protected:
    // Stores now as the last claim, then reports success with the rewards.
    void BeginAction(const std::string& token) override;
    // The current time in Unix seconds (UTC); the engine's wall clock unless replaced.
    virtual std::int64_t UtcNowOverride();

private:
    // The stored last claim; 0 when none or not a number.
    std::int64_t LastClaim() const;

    std::int64_t cooldownSeconds_ = 86400;
    std::vector<Reward> rewards_;
};

}  // namespace halvicorn
