#pragma once
// The in-game HUD view. On its first frame it indexes its canvas by name, builds its parts in order (the
// installed HudHost supplies them) and starts the login popups; then it frame-ticks the parts that move
// smoothly, ticks the rest at HudTickHz on unscaled time and offers the queued new-equipment popups. It
// registers itself with the installed interface manager while enabled and during its build. The feature
// screens, the mode entry popups and whatever else waits for the login popups read
// LoginPopupSequenceCompleted.

#include <cstddef>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/scene/FrameThrottle.h"
#include "core/ui/HudPart.h"
#include "core/ui/HudUiObjects.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_Hud : public halvicorn::UIBase {
public:
    static constexpr float HudTickHz = 15.0f;

    // Fields: hudCanvas (path of the object to index, from the HUD's own object; the HUD's object when unset).
    void SetFields(const nlohmann::json& fields);

    // The top of the free gameplay area in viewport height (0 bottom, 1 top): the lower of the safe area's top
    // and the bottom edge of "imgBG" while that is active; 1 when the screen has no height.
    float GameplayTopViewportY() const;

    // The parts kept by the build: those whose Initialize did not throw.
    std::size_t PartCount() const { return parts_.size(); }

    // False from the start of a build until its login popups (attendance, offline status, unread notice) are
    // done; true at once in the balance simulator.
    static bool LoginPopupSequenceCompleted();
    static void SetLoginPopupSequenceCompleted(bool completed);

    // Not completed.
    static void ResetStatics();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // Unregisters, unsubscribes, disposes every kept part in build order, then the view's own release.
    void OnDestroy() override;

private:
    void EnsureEventSystem();
    // The build's error propagates after the loading bar reached its HUD mark; the login popups then never
    // start.
    void Build();
    // A part whose Initialize throws is logged and destroyed without Dispose; building goes on.
    void AddPart(std::unique_ptr<IHudPart> part);
    engine::GameObject& CanvasRoot();
    void Register();

    std::string hudCanvasPath_;
    std::vector<std::unique_ptr<IHudPart>> parts_;
    std::vector<IHudTickable*> tickables_;
    std::vector<IHudFrameTickable*> frameTickables_;
    FrameThrottle tickThrottle_{HudTickHz};
    HudUiObjects hud_;
    engine::Ref<engine::RectTransform> gameplayTopBoundary_;
};

}  // namespace quorbit
