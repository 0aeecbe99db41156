#pragma once
// The missions badge: lit while the season pass has a claimable quest or level reward. Asks again when the
// stage moves (features open with it) and when the pass's claimable set may have changed.

#include "core/reddot/IRedDotConditionProvider.h"

namespace quorbit {

class MissionClaimableProvider final : public IRedDotConditionProvider {
public:
    MissionClaimableProvider();

    RedDotKey Key() const override { return RedDotKey::MissionClaimable; }
    engine::Event<>& Changed() override { return changed_; }
    // SeasonPass::HasClaimableReward.
    bool IsActive() const override;
    void Dispose() override;

private:
    engine::Event<> changed_;
    engine::ScopedConnection<> stageChanged_;
    engine::ScopedConnection<> claimableChanged_;
};

}  // namespace quorbit
