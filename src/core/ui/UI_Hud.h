#pragma once
// The in-game HUD view. It registers itself with the installed interface manager when enabled; the
// manager keeps the one registered HUD and can find it among the loaded scene objects. The feature screens,
// the mode entry popups and whatever else waits for the login popups read LoginPopupSequenceCompleted.

#include <nlohmann/json.hpp>

#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_Hud : public halvicorn::UIBase {
public:
    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

    // The top of the free gameplay area in viewport height: the safe area's top (1 when the screen has no
    // height). The HUD's own gameplay-top boundary comes with the HUD's layout.
    float GameplayTopViewportY() const;

    // True once the HUD's login popups (attendance, offline status, unread notice) are done. No HUD shows
    // them yet, so it stays false until its login sequence sets it.
    static bool LoginPopupSequenceCompleted();
    static void SetLoginPopupSequenceCompleted(bool completed);

    // Not completed.
    static void ResetStatics();

protected:
    void OnEnable() override;
};

}  // namespace quorbit
