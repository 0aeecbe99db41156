#pragma once
// The HUD's level-up offer icon: shown with its days-and-hours countdown while the offer is open, looked at
// once a second and whenever a progression gate changes, and hidden the moment its countdown ends. At build
// and on a gate change any step rewards still owed are granted first. Without the icon or its clock the
// part does nothing (logged).

#include <cstdint>

#include "core/ui/HudPart.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/UI_Clock.h"

namespace quorbit {

class HudUiObjects;

class HudLevelUpIapController final : public IHudPart, public IHudTickable {
public:
    // Unscaled seconds between looks at the offer.
    static constexpr double RefreshIntervalSeconds = 1;

    void Initialize(HudUiObjects& hud) override;
    void Dispose() override;
    void Tick() override;

private:
    void Refresh();
    void OnProgressionChanged();
    void HideExpiredIcon();

    engine::ObjectHandle icon_;
    engine::Ref<UI_Clock> clock_;
    double nextRefreshAt_ = 0;
    std::int64_t clockExpiresAtUnix_ = 0;
    engine::ScopedConnection<> countdownCompleted_;
    engine::ScopedConnection<> progressionChanged_;
};

}  // namespace quorbit
