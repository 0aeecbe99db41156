#pragma once
// The currency buttons on a 1080 x 1920 canvas, tapped through the input stream: the interface manager (no
// popup template ships, so an opened popup shows as its missing-template error), the currency manager, the
// shop manager on a known server day, and the log.

#include <memory>
#include <string>
#include <string_view>

#include "core/currency/CurrencyManager.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/shop/ServiceRootShop.h"
#include "core/shop/ShopManager.h"
#include "core/time/ServerTime.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UI_Text.h"
#include "game/progression/EquipmentItemsTest.h"
#include "support/FakeServerTime.h"
#include "support/UiDriver.h"

namespace testing_support {

class CurrencyButtonsFixture : public EquipmentItemsTest {
protected:
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        quorbit::ServiceRootUI::Set(&ui_);
        wallets_.Initialize();
        quorbit::ServiceRootCurrency::Set(&wallets_);
        clock_->now = 1'800'000'000;
        quorbit::ServerTime::SetSource(clock_);
        shop_.Initialize();
        quorbit::ServiceRootShop::Set(&shop_);
        canvas_ = &UiDriver::CreateCanvas("Canvas");
    }

    // A tappable button with a caption, carrying the button component T.
    template <typename T>
    T& Button(std::string name) {
        engine::GameObject& object = UiDriver::CreateImage(std::move(name), *canvas_, {0, 0}, {300, 120});
        object.AddComponent<engine::Button>();
        engine::GameObject& caption = engine::GameObject::Create("txtLabel", &object);
        caption.AddComponent<engine::Text>();
        caption.AddComponent<halvicorn::UI_Text>();
        return object.AddComponent<T>();
    }
    static bool Interactable(const engine::Component& button) {
        return button.GetGameObject().GetComponent<engine::Button>()->Interactable();
    }

    // Times the named popup was asked to open.
    int Opened(std::string_view popup) const { return Opened(popup, popup); }
    // Times the named template was asked to open as the popup type.
    int Opened(std::string_view type, std::string_view popup) const {
        return log_.Count("[UIManager] OpenPopupPrefab<" + std::string(type) + ">('" + std::string(popup) +
                          "'): prefab not found.");
    }

    quorbit::UIManager ui_;
    quorbit::CurrencyManager wallets_;
    quorbit::ShopManager shop_;
    std::shared_ptr<FakeServerTime> clock_ = std::make_shared<FakeServerTime>();
    engine::GameObject* canvas_ = nullptr;
    UiDriver driver_;
    engine::LogCapture log_;
};

}  // namespace testing_support
