#pragma once
// What the HUD takes from the floors above it: the parts it builds, the popups it shows (the login popups,
// the new-equipment popups, the offline popup on return from the background) and the warm-up of the damage
// numbers. The interface floor implements it and the root installs it; without one a HUD builds no part and
// its login sequence never completes. A statics reset drops it. Main thread only.

#include <functional>
#include <memory>

#include "core/managers/PortSlot.h"
#include "core/ui/HudPart.h"
#include "engine/routines/Routine.h"

namespace quorbit {

class IHudHost {
public:
    using AddPart = std::function<void(std::unique_ptr<IHudPart>)>;

    virtual ~IHudHost() = default;

    // Hands every part to add in build order, then prewarms the damage numbers; an error propagates.
    virtual void BuildParts(const AddPart& add) = 0;
    // The balance simulator's parts: the action and the upgrade buttons.
    virtual void BuildSimulatorParts(const AddPart& add) = 0;
    // The login popups, run once per build as a routine on the HUD; it completes the login sequence.
    virtual engine::Routine OpenLoginPopupsAfterLoading() = 0;
    // Shows the next queued new-equipment popup when one may open.
    virtual void TryShowNewEquipment() = 0;
    // Shows the offline popup whenever offline progress is applied on return from the background; a second
    // call replaces the first subscription.
    virtual void SubscribeOfflineResumed() = 0;
    virtual void UnsubscribeOfflineResumed() = 0;
};

using HudHost = PortSlot<IHudHost>;

}  // namespace quorbit
