#pragma once
// The HUD's upgrade area as the HUD template holds it: a canvas "Hud" with "Bottom_UpgradeArea" and the
// three upgrade buttons, each with its button, masked fill, sweep and the three texts (at TextScale).

#include <string>

#include "core/ui/UI_MaskedProgressBar.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "support/UiDriver.h"
#include "ui/hud/UI_Button_Upgrade.h"

namespace testing_support {

class UpgradeButtonsHud {
public:
    static constexpr engine::Vector3 TextScale{0.8f, 0.8f, 1};

    // The canvas "Hud" holding the area.
    static engine::GameObject& Create() {
        engine::GameObject& root = UiDriver::CreateCanvas("Hud");
        engine::GameObject& area = UiDriver::CreateImage("Bottom_UpgradeArea", root);
        area.GetComponent<engine::Image>()->SetRaycastTarget(false);
        AddButton("UI_Button_Upgrade_Attack", area, -350);
        AddButton("UI_Button_Upgrade_Gold", area, 0);
        AddButton("UI_Button_Upgrade_Speed", area, 350);
        return root;
    }

private:
    static void AddButton(const std::string& name, engine::GameObject& area, float x) {
        engine::GameObject& button = UiDriver::CreateImage(name, area, {x, -700}, {300, 160});
        button.AddComponent<engine::Button>();
        button.AddComponent<halvicorn::UI_Button>();
        Child("imgFill", Child("ProgressMask", button)).AddComponent<halvicorn::UI_Image>();
        engine::GameObject& effect = Child("imgUpgradeEffect", button);
        effect.AddComponent<halvicorn::UI_Image>();
        auto& sweep = engine::RectTransform::Of(effect);
        sweep.SetAnchorMin({0, 0.5f});
        sweep.SetAnchorMax({1, 0.5f});
        sweep.SetSizeDelta({0, 40});
        for (const char* text : {"txtUpgrade", "txtLevel", "txtGold"}) {
            engine::GameObject& label = engine::GameObject::Create(text, &button);
            engine::RectTransform::Of(label).SetSizeDelta({200, 40});
            label.AddComponent<engine::Text>().SetRaycastTarget(false);
            label.AddComponent<halvicorn::UI_Text>();
            label.GetTransform().SetLocalScale(TextScale);
        }
        button.AddComponent<quorbit::UI_MaskedProgressBar>();
        button.AddComponent<quorbit::UI_Button_Upgrade>();
    }
    // A stretched image that lets taps through to the button.
    static engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& child = UiDriver::CreateImage(name, parent);
        child.GetComponent<engine::Image>()->SetRaycastTarget(false);
        return child;
    }
};

}  // namespace testing_support
