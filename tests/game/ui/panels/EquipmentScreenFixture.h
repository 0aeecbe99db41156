#pragma once
// A feature screen opened from its shipped template by the interface manager, on the currency buttons'
// canvas, wallets, shop and server day, and tapped through the input stream.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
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
};

}  // namespace testing_support
