/*
 * Keeps a counter's text and icon in step with its currency and lets code find the counter a
 * flight should land on. Enabling puts the bar in a shared list and subscribes to the currency
 * manager; disabling undoes both. Amount changes, overrides and new bindings meet in RefreshValue,
 * which picks the source and writes the text if it differs. TryGetActiveReceiver searches the
 * shared list and drops dead entries as it goes.
 */
#include "ui/hud/UI_InfoBar.h"

#include <algorithm>
#include <vector>

#include "core/currency/CurrencyManager.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/numbers/HudNumberFormatter.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "core/ui/UIBinder.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/JsonFields.h"
#include "ui/hud/UIIconNames.h"

namespace quorbit {
namespace {

// The enabled bars in enabling order.
std::vector<engine::Ref<UI_InfoBar>>& ActiveBars() {
    static std::vector<engine::Ref<UI_InfoBar>> bars;
    return bars;
}

int CanvasOrder(const engine::GameObject& object) {
    const engine::Canvas* canvas = engine::Canvas::Enclosing(object);
    return canvas ? canvas->EffectiveSortingOrder() : 0;
}

// Deeper and later objects give larger keys; the sum wraps in 32 bits.
std::int32_t HierarchyKey(const engine::GameObject& object) {
    // Unsigned, because signed overflow would be undefined. Walking up from the object, a bar at
    // sibling index 2 under a root at index 0 gets 3, then 3 * 31 + 1 = 94; its sibling at index 3
    // gets 125. Adding 1 lets index 0 count too.
    std::uint32_t key = 0;
    for (const engine::GameObject* at = &object; at; at = at->Parent())
        key = key * 31u + static_cast<std::uint32_t>(at->SiblingIndex()) + 1u;
    return static_cast<std::int32_t>(key);
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &UI_InfoBar::ResetStatics);

std::optional<CurrencyType> UI_InfoBar::CurrencyOf(CurrencyBinding binding) {
    switch (binding) {
        case CurrencyBinding::Coin: return CurrencyType::Gold;
        case CurrencyBinding::Star: return CurrencyType::Star;
        case CurrencyBinding::TrainingPoint: return CurrencyType::TrainingPoint;
        case CurrencyBinding::EngineCoin: return CurrencyType::EngineCoin;
        default: return std::nullopt;
    }
}

std::optional<UI_InfoBar::Receiver> UI_InfoBar::TryGetActiveReceiver(CurrencyType currency) {
    auto& bars = ActiveBars();
    UI_InfoBar* winner = nullptr;
    int winnerOrder = 0;
    std::int32_t winnerKey = 0;
    // Walks from the newest bar to the oldest: erasing then shifts no entry still to be visited,
    // and a full tie leaves the later-enabled bar in place.
    for (std::size_t index = bars.size(); index-- > 0;) {
        UI_InfoBar* bar = bars[index].Get();
        if (!bar) {
            bars.erase(bars.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (!bar->IsActiveAndEnabled() || CurrencyOf(bar->currency_) != currency) continue;
        const int order = CanvasOrder(bar->GetGameObject());
        const std::int32_t key = HierarchyKey(bar->GetGameObject());
        // Canvas order decides before the key: order 10 with key 94 beats order 5 with key 125.
        if (winner && (order < winnerOrder || (order == winnerOrder && key <= winnerKey))) continue;
        winner = bar;
        winnerOrder = order;
        winnerKey = key;
    }
    // A winner without a rect gives no receiver; the runner-up is not tried.
    engine::RectTransform* rect = winner ? winner->RectTransform() : nullptr;
    if (!rect) return std::nullopt;
    engine::RectTransform* icon = winner->icon_ ? winner->icon_->RectTransform() : nullptr;
    return Receiver{rect, icon ? icon : rect};
}

void UI_InfoBar::OnInitialize() {
    icon_ = UIBinder::UiImage(&GetGameObject(), "imgInfoBar_Icon");
    // The lookup uses valuePath_, so SetFields must have run before initialization.
    if (engine::GameObject* text = valuePath_.empty() ? nullptr : GetGameObject().FindChild(valuePath_))
        value_ = text->GetComponent<halvicorn::UI_Text>();
    if (!value_)
        engine::Log::Error("[UI_InfoBar] '" + GetGameObject().Name() + "' is missing its value text reference.");
    RefreshIcon();
}

void UI_InfoBar::OnEnable() {
    UIBase::OnEnable();
    auto& bars = ActiveBars();
    if (std::ranges::find(bars, engine::Ref<UI_InfoBar>(this)) == bars.end()) bars.emplace_back(this);
    // Looked up at each enable, so a manager that appears later is noticed at the next one. The
    // bare pointer is kept just until OnDisable.
    currencyManager_ = ServiceRootCurrency::Current();
    if (currencyManager_)
        changed_ = engine::ScopedConnection<CurrencyType>(currencyManager_->Changed(), [this](CurrencyType type) {
            if (CurrencyOf(currency_) == type) RefreshValue();
        });
    // Catches up with changes made while the bar was disabled and unsubscribed.
    RefreshValue();
}

void UI_InfoBar::OnDisable() {
    std::erase(ActiveBars(), engine::Ref<UI_InfoBar>(this));
    changed_.Disconnect();
    currencyManager_ = nullptr;
}

void UI_InfoBar::SetCurrency(CurrencyBinding binding) {
    Initialize();
    currency_ = binding;
    // An override left set would hide the new currency's amount.
    hasDisplayOverride_ = false;
    RefreshIcon();
    RefreshValue();
}

void UI_InfoBar::SetDisplayedAmount(std::int32_t amount) {
    Initialize();
    amount = std::max(amount, 0);
    if (hasDisplayOverride_ && displayOverride_ == amount) return;
    hasDisplayOverride_ = true;
    displayOverride_ = amount;
    RefreshValue();
}

void UI_InfoBar::UseCurrencyAmount() {
    if (!hasDisplayOverride_) return;
    hasDisplayOverride_ = false;
    RefreshValue();
}

void UI_InfoBar::RefreshValue() {
    if (!value_) return;
    std::string text;
    if (hasDisplayOverride_) {
        text = HudNumberFormatter::Compact(displayOverride_);
    } else if (const std::optional<CurrencyType> currency = CurrencyOf(currency_); currency && currencyManager_) {
        text = HudNumberFormatter::Compact(currencyManager_->AmountBig(*currency));
    } else {
        return;
    }
    // Compares the formatted text, so amounts that shorten to the same string cost no text update.
    // lastValueText_ starts without a value, so the first text is always written.
    if (text == lastValueText_) return;
    value_->SetText(text);
    lastValueText_ = std::move(text);
}

void UI_InfoBar::RefreshIcon() {
    const std::optional<CurrencyType> currency = CurrencyOf(currency_);
    if (!icon_ || !currency) return;
    const std::string path = "Sprites/UI/Icon/" + std::string(UIIconNames::Currency(*currency));
    // A sprite that fails to load leaves the current icon up, and one already shown is not set
    // again.
    if (const auto sprite = ResourceManager::GetShared<engine::Sprite>(path); sprite && sprite != icon_->Sprite())
        icon_->SetSprite(sprite);
}

void UI_InfoBar::SetFields(const nlohmann::json& fields) {
    int currency = static_cast<int>(currency_);
    engine::ui_fields::Read(fields, "currency", currency);
    // The number is not checked here: one without a named binding, such as 3, falls to the default
    // in CurrencyOf and counts as no currency.
    currency_ = static_cast<CurrencyBinding>(currency);
    engine::ui_fields::Read(fields, "value", valuePath_);
}

void UI_InfoBar::ResetStatics() { ActiveBars().clear(); }

ENGINE_REGISTER_COMPONENT(UI_InfoBar, "UI_InfoBar");

}  // namespace quorbit
