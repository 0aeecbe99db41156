#pragma once
// A HUD of small icons built in code: each icon a tappable button laid out on its own spot of a 1080 x 1920
// canvas, with the labels, badges and bars a template gives it, indexed as the HUD indexes its template.

#include <string>

#include "core/ui/HudUiObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Text.h"
#include "support/UiDriver.h"
#include "ui/reddot/UI_RedDot.h"

namespace testing_support {

class HudIconFixture {
public:
    HudIconFixture() : root_(UiDriver::CreateCanvas("Hud")) {}

    engine::GameObject& Root() { return root_; }

    // A 100 x 100 button on the next free spot, under the parent (the HUD when none).
    engine::GameObject& Icon(std::string name, engine::GameObject* parent = nullptr) {
        const float x = -400.0f + static_cast<float>(icons_ % 5) * 200.0f;
        const float y = 800.0f - static_cast<float>(icons_ / 5) * 200.0f;
        ++icons_;
        engine::GameObject& icon = UiDriver::CreateImage(std::move(name), parent ? *parent : root_, {x, y}, {100, 100});
        icon.AddComponent<engine::Button>();
        icon.AddComponent<halvicorn::UI_Button>();
        return icon;
    }
    // A plain object under the parent.
    static engine::GameObject& Child(std::string name, engine::GameObject& parent) {
        return engine::GameObject::Create(std::move(name), &parent);
    }
    static halvicorn::UI_Text& Label(std::string name, engine::GameObject& parent) {
        engine::GameObject& child = Child(std::move(name), parent);
        child.AddComponent<engine::Text>();
        return child.AddComponent<halvicorn::UI_Text>();
    }
    static quorbit::UI_RedDot& Badge(engine::GameObject& parent) {
        return Child("UI_RedDot", parent).AddComponent<quorbit::UI_RedDot>();
    }
    // The label's shown text.
    static std::string Shown(const halvicorn::UI_Text& label) {
        return label.GetGameObject().GetComponent<engine::Text>()->GetText();
    }

    quorbit::HudUiObjects& Index() {
        hud_.Initialize(&root_);
        return hud_;
    }

private:
    engine::GameObject& root_;
    quorbit::HudUiObjects hud_;
    int icons_ = 0;
};

}  // namespace testing_support
