#pragma once
// The game's side of the HUD: the part list, the login popups, the new-equipment popups and the offline
// popup on return from the background. The root installs it as the HudHost.

#include "core/ui/HudHost.h"
#include "engine/core/Event.h"
#include "progression/OfflineProgressResult.h"

namespace quorbit {

class GameHudHost final : public IHudHost {
public:
    void BuildParts(const AddPart& add) override;
    void BuildSimulatorParts(const AddPart& add) override;
    engine::Routine OpenLoginPopupsAfterLoading() override;
    // Nothing while the queue is empty, no interface manager is installed or the login popups are not done;
    // a request whose popup cannot open goes back to the front of the queue.
    void TryShowNewEquipment() override;
    void SubscribeOfflineResumed() override;
    void UnsubscribeOfflineResumed() override { offlineResumed_.Disconnect(); }

private:
    engine::ScopedConnection<const OfflineProgressResult&> offlineResumed_;
};

}  // namespace quorbit
