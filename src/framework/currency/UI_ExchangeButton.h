#pragma once
// A reward button that exchanges a cost taken from the framework wallet for its rewards: the cost is
// spent with the reason "exchange:" + actionKey and the rewards are announced through the reward
// button's events.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/rewards/UI_RewardActionButton.h"

namespace halvicorn {

class UI_ExchangeButton : public UI_RewardActionButton {
public:
    // The wallet key of the cost; "gem" by default.
    const std::string& CostKey() const { return costKey_; }
    // 100 by default.
    std::int64_t CostAmount() const { return costAmount_; }

    // Refuses with InsufficientResources and "Need {cost} {key} (have {balance})." while the wallet
    // holds less than the cost.
    bool CanBegin(FailureReason& reason, std::string& message) override;

    // Fields: costKey, costAmount, rewards, and the reward button's.
    void SetFields(const nlohmann::json& fields);

protected:
    // Spends the cost, then reports success with the rewards; a spend the wallet refuses fails with
    // InsufficientResources.
    void BeginAction(const std::string& token) override;

private:
    std::string costKey_ = "gem";
    std::int64_t costAmount_ = 100;
    std::vector<Reward> rewards_;
};

}  // namespace halvicorn
