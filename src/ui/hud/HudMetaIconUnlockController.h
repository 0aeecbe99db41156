#pragma once
// Keeps the HUD's mode and purchase icons visible whatever the template authored, and shows the mission
// icon's lock ("Mask") instead of its badge until the weapon introduction tutorial is completed, looking
// again whenever a tutorial flow starts or completes.

#include <array>
#include <string_view>
#include <vector>

#include "core/ui/HudPart.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

namespace quorbit {

class HudUiObjects;

class HudMetaIconUnlockController final : public IHudPart {
public:
    static constexpr std::array<std::string_view, 6> AlwaysVisibleMetaContentIconNames{
        "UI_Icon_Challenge", "UI_Icon_Boss",        "UI_Icon_Invade",
        "UI_Icon_MilkyWay",  "UI_Icon_Subjugation", "UI_Icon_Research"};
    static constexpr std::array<std::string_view, 6> AlwaysVisibleIapIconNames{
        "UI_Icon_Mission",  "UI_Icon_Shop",     "UI_Icon_AutoGainStar",
        "UI_Icon_Ads_Attack", "UI_Icon_Ads_Coin", "UI_Icon_AutoUpgrade"};

    void Initialize(HudUiObjects& hud) override;
    void Dispose() override;

private:
    void Refresh();
    void RefreshMissionState();

    std::vector<engine::ObjectHandle> alwaysVisibleIcons_;
    engine::ObjectHandle missionRoot_;
    engine::ObjectHandle missionMask_;
    engine::ObjectHandle missionRedDot_;
    engine::ScopedConnection<> flowStarted_;
    engine::ScopedConnection<> flowCompleted_;
};

}  // namespace quorbit
