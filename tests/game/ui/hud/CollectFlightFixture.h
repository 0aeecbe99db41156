/*
 * Builds the scene in which collected rewards fly to an info bar, and offers helpers to inspect
 * it. SetUp fills a temporary assets folder, starts the interface and currency services on it, and
 * then creates the HUD with the layer that carries the flying items. A test adds bars under a
 * parent of its choice, starts a flight, and reads position, scale and amount from the items found
 * on the layer. The services are members, so each test gets its own.
 */
#pragma once
// Fixture for collect flights: the interface manager with its shipped root and collect item template in a
// temporary assets folder, a registered HUD spanning the 1080 x 1920 screen with its reward layer, info
// bars made on demand, the currency manager, and the log captured.

#include <filesystem>
#include <string>
#include <vector>

#include "core/currency/CurrencyManager.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "ui/hud/UIRewardCollectLayer.h"
#include "ui/hud/UI_CollectItem.h"
#include "ui/hud/UI_InfoBar.h"

namespace testing_support {

class CollectFlightFixture : public EngineTest {
protected:
    using GameObject = engine::GameObject;
    using Vector2 = engine::Vector2;

    void SetUp() override {
        EngineTest::SetUp();
        // The resource root is set before anything loads, so the interface manager finds the
        // copied files and not those of another folder.
        engine::Resources::SetRoot(assets.Path());
        for (const char* file : {"Prefabs/UI/UI_Root.json", "Prefabs/UI/Component/UI_CollectItem.json",
                                 "Sprites/UI/Icon/UI_Icon_Coin.sprite", "Prefabs/UI/UI_EventSystem.json"}) {
            const std::filesystem::path target = assets.Path() / file;
            // The copy fails if the target folder is absent, so the folders of each path are made
            // first.
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(std::filesystem::path(QUORBIT_ASSETS_DIR) / file, target);
        }
        quorbit::ServiceRootUI::Set(&ui);
        // Asking for the root here, after the prefabs are copied and the service is registered,
        // has it ready before the HUD is added.
        ui.Root();
        // A failed start ends SetUp at once, which leaves the HUD and layer pointers null.
        ASSERT_TRUE(currency.Initialize());
        quorbit::ServiceRootCurrency::Set(&currency);

        hud = &Canvas("HUD", 0);
        ui.RegisterHud(&hud->AddComponent<quorbit::UI_Hud>());
        layer = &GameObject::Create(quorbit::UIRewardCollectLayer::LayerName, hud);
        Stretch(engine::RectTransform::Of(*layer));
        auto& layerCanvas = layer->AddComponent<engine::Canvas>();
        // A nested canvas normally sorts with its parent. The override lets the layer use its own
        // sorting order, apart from the HUD's 0.
        layerCanvas.SetOverrideSorting(true);
        layerCanvas.SetSortingOrder(quorbit::UIRewardCollectLayer::SortingOrder);
        // Forces the layout now, so that rectangles are valid before a test places bars or starts
        // a flight.
        engine::Canvas::ForceUpdateCanvases();
    }

    // A root canvas spanning the screen at the sorting order.
    static GameObject& Canvas(const std::string& name, int sortingOrder) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }
    // Anchors at opposite corners with zero offsets make the rectangle fill its parent and follow
    // its size.
    static void Stretch(engine::RectTransform& rect) {
        rect.SetAnchorMin(Vector2::Zero());
        rect.SetAnchorMax(Vector2::One());
        rect.SetOffsetMin(Vector2::Zero());
        rect.SetOffsetMax(Vector2::Zero());
    }
    // A 300 x 80 bar centred at `at` of its parent, its 60 x 60 icon 100 units left of its centre and its
    // value text "txtValue".
    static quorbit::UI_InfoBar& Bar(quorbit::UI_InfoBar::CurrencyBinding binding, GameObject& parent,
                                    Vector2 at = Vector2::Zero(), const std::string& name = "Bar") {
        GameObject& object = GameObject::Create(name, &parent);
        // The bar stays off until its children and fields exist, because it looks for its value
        // text by the name given in the fields.
        object.SetActive(false);
        auto& rect = engine::RectTransform::Of(object);
        rect.SetSizeDelta({300, 80});
        rect.SetAnchoredPosition(at);
        GameObject& icon = GameObject::Create("imgInfoBar_Icon", &object);
        auto& iconRect = engine::RectTransform::Of(icon);
        iconRect.SetSizeDelta({60, 60});
        iconRect.SetAnchoredPosition({-100, 0});
        icon.AddComponent<engine::Image>();
        icon.AddComponent<halvicorn::UI_Image>();
        GameObject& text = GameObject::Create("txtValue", &object);
        engine::RectTransform::Of(text);
        text.AddComponent<engine::Text>();
        text.AddComponent<halvicorn::UI_Text>();
        auto& bar = object.AddComponent<quorbit::UI_InfoBar>();
        bar.SetFields({{"currency", static_cast<int>(binding)}, {"value", "txtValue"}});
        // Activated last, when the icon, the text and the currency binding are all set.
        object.SetActive(true);
        return bar;
    }
    static std::string Shown(const quorbit::UI_InfoBar& bar) {
        return bar.GetGameObject().FindChild("txtValue")->GetComponent<engine::Text>()->GetText();
    }
    // The copies of the icon that are flying on the layer, in spawn order.
    std::vector<quorbit::UI_CollectItem*> Flying(const std::string& iconName) const {
        std::vector<quorbit::UI_CollectItem*> flying;
        // Children come in sibling order, which is the spawn order. An item counts if it is
        // active, carries the icon's name and is still playing, so finished copies left on the
        // layer are skipped.
        for (GameObject* child : layer->Children())
            if (child->ActiveSelf() && child->Name() == "UI_CollectItem_" + iconName)
                if (auto* item = child->GetComponent<quorbit::UI_CollectItem>(); item && item->Playing())
                    flying.push_back(item);
        return flying;
    }
    // The position is relative to the item's anchors on the layer, not a screen position.
    static Vector2 At(const quorbit::UI_CollectItem& item) {
        return item.GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition();
    }
    // Reads x alone, which stands for the whole scale as long as the item is scaled evenly.
    static float ScaleOf(const quorbit::UI_CollectItem& item) {
        return item.GetGameObject().GetComponent<engine::RectTransform>()->LocalScale().x;
    }
    // Tells whether the amount object itself is switched on, whatever the state of its parents.
    static bool AmountShown(const quorbit::UI_CollectItem& item) {
        return item.GetGameObject().FindChild("txtAmount")->ActiveSelf();
    }

    // Members are destroyed in reverse order, so the managers and the log capture go before the
    // folder they were used with.
    TempFolder assets;
    engine::LogCapture log;
    quorbit::UIManager ui;
    quorbit::CurrencyManager currency;
    // Plain pointers to scene objects, null until SetUp has created them.
    GameObject* hud = nullptr;
    GameObject* layer = nullptr;
};

}  // namespace testing_support
