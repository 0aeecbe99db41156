#pragma once
// A feature screen opened from its shipped template by the interface manager, on the currency buttons'
// canvas, wallets, shop and server day, and tapped through the input stream.

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/scene/PreOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/ui/UI_Text.h"
#include "game/ui/hud/HudTestSupport.h"
#include "game/ui/popups/CurrencyButtonsFixture.h"
#include "support/UiDriver.h"

namespace testing_support {

class EquipmentScreenFixture : public CurrencyButtonsFixture {
protected:
    void SetUp() override {
        CurrencyButtonsFixture::SetUp();
        ShipAssets(assets_, {"Prefabs/UI/UI_Root.json"});
    }

    // The screen of type T, opened and past its open transition.
    template <typename T>
    T& Open() {
        T* screen = ui_.OpenPanel<T>();
        if (!screen) throw std::runtime_error("the screen did not open");
        Seconds(1);
        return *screen;
    }

    // The named descendant; throws when it is missing.
    static engine::GameObject& Part(const engine::GameObject& root, std::string_view name) {
        engine::GameObject* part = root.FindDescendant(name);
        if (!part) throw std::runtime_error("missing part " + std::string(name));
        return *part;
    }
    static engine::GameObject& Part(const engine::Component& screen, std::string_view name) {
        return Part(screen.GetGameObject(), name);
    }

    // What a cell shows, root name aside: each active part by name with its text, picture and tint.
    static std::string Look(engine::GameObject& cell) {
        std::string look;
        quorbit::VisitPreOrder(cell, [&](engine::GameObject& part) {
            if (!part.ActiveInHierarchy()) return;
            look += &part == &cell ? "" : part.Name();
            if (auto* text = part.GetComponent<halvicorn::UI_Text>()) look += " '" + text->Text().value_or("") + "'";
            if (const auto* image = part.GetComponent<engine::Image>()) {
                const engine::Color tint = image->GetColor();
                look += " " + (image->GetSprite() ? image->GetSprite()->name : std::string("-"));
                for (const float channel : {tint.r, tint.g, tint.b, tint.a}) look += " " + std::to_string(channel);
            }
            look += "\n";
        });
        return look;
    }
};

}  // namespace testing_support
