/*
 * Keeps one purchase button in step with the purchase hub. Enabling it connects five hub events,
 * whose handlers lead to RefreshState; that computes an IAPButtonState afresh and writes it to the
 * parts looked up in OnInitialize. The buttons share one static completion event, and
 * IAPButtonRegistry decides which of those showing the same SKU may raise it.
 */
#include "framework/iap/UI_IAPButton.h"

#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"
#include "framework/iap/IAP.h"
#include "framework/iap/IAPButtonClick.h"
#include "framework/iap/IAPButtonState.h"

namespace halvicorn {
namespace {

UI_IAPButton::PurchaseCompleteEvent& CompleteEvent() {
    static UI_IAPButton::PurchaseCompleteEvent event;
    return event;
}

// A direct child first, then the tree depth-first with the object itself first, inactive ones included.
engine::GameObject* FindPart(engine::GameObject& object, std::string_view name) {
    for (engine::GameObject* child : object.Children())
        if (child->Name() == name) return child;
    if (object.Name() == name) return &object;
    return object.FindDescendant(name);
}

engine::Text* FindLabel(engine::GameObject& object, std::string_view name) {
    engine::GameObject* part = FindPart(object, name);
    return part ? part->GetComponent<engine::Text>() : nullptr;
}

void Show(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

UI_IAPButton::PurchaseCompleteEvent& UI_IAPButton::OnPurchaseComplete() { return CompleteEvent(); }

void UI_IAPButton::ResetStatics() { CompleteEvent().Clear(); }

void UI_IAPButton::OnInitialize() {
    UI_Button::OnInitialize();
    engine::GameObject& object = GetGameObject();
    loadingIndicator_ = FindPart(object, "Loading");
    priceLabel_ = FindLabel(object, "PriceLabel");
    originalPriceLabel_ = FindLabel(object, "OriginalPrice");
    // The handler reads skuId_ at the moment of the click, so a later SetSku needs no new handler.
    SetEvent([this] {
        if (ClickIAPButton(skuId_)) RefreshState();
    });
}

void UI_IAPButton::OnEnable() {
    UI_Button::OnEnable();
    IAPButtonRegistry::RecordLast(skuId_, id_);
    // completedConnection_ stands for all five connections, which are made and dropped together;
    // the check keeps a repeated enable from subscribing again.
    if (!completedConnection_.Connected()) {
        initializedConnection_ = {IAP::OnInitialized(), [this] { RefreshState(); }};
        initializeFailedConnection_ = {IAP::OnInitializeFailed(), [this](const std::string&) { RefreshState(); }};
        pendingConnection_ = {IAP::OnPurchasePending(), [this](const std::string& sku) {
                                  if (sku == skuId_) RefreshState();
                              }};
        completedConnection_ = {IAP::OnPurchaseCompleted(),
                                [this](const std::optional<PurchaseResult>& result) { OnCompleted(result); }};
        failedConnection_ = {IAP::OnPurchaseFailed(), [this](const std::string& sku, PurchaseFailureReason) {
                                 if (sku == skuId_) RefreshState();
                             }};
    }
    // Hub events raised while the button was disabled went unheard, so the state is read anew
    // here.
    RefreshState();
}

void UI_IAPButton::OnDisable() {
    UI_Button::OnDisable();
    initializedConnection_.Disconnect();
    initializeFailedConnection_.Disconnect();
    pendingConnection_.Disconnect();
    completedConnection_.Disconnect();
    failedConnection_.Disconnect();
    IAPButtonRegistry::Release(skuId_, id_);
}

// A completion of any SKU, or one without a result, refreshes the button, but only a matching one
// is announced. Refreshing comes first, so subscribers find this button already up to date.
void UI_IAPButton::OnCompleted(const std::optional<PurchaseResult>& result) {
    RefreshState();
    if (result && result->Sku == skuId_ && IAPButtonRegistry::IsLast(skuId_, id_))
        CompleteEvent().Raise(skuId_, GetTransform().Position());
}

void UI_IAPButton::SetSku(std::string sku) {
    skuId_ = std::move(sku);
    // An inactive button must not take over the announcement; OnEnable records it later with
    // whatever SKU it then holds.
    if (GetGameObject().ActiveInHierarchy()) IAPButtonRegistry::RecordLast(skuId_, id_);
    RefreshState();
}

void UI_IAPButton::RefreshState() {
    // SetSku can lead here before the object was ever enabled, when the part references would
    // still be empty.
    Initialize();
    const IAPButtonState state = IAPButtonState::Of(skuId_, originalPriceMultiplier_, unavailablePriceText_);
    if (engine::Button* button = Button()) button->SetInteractable(state.interactable);
    engine::Text* price = priceLabel_.Get();
    engine::Text* original = originalPriceLabel_.Get();
    Show(loadingIndicator_.Get(), state.loading);
    Show(price ? &price->GetGameObject() : nullptr, !state.loading);
    Show(original ? &original->GetGameObject() : nullptr, state.showOriginalPrice);
    // While loading, the price label is hidden and both labels keep their earlier texts; the
    // original price's visibility was already set from its own flag.
    if (state.loading) return;
    // A state without a text leaves the label's previous text in place rather than blanking it.
    if (price && state.priceText) price->SetText(*state.priceText);
    if (original && state.originalPriceText) original->SetText(*state.originalPriceText);
}

// The values are only stored here, after the base class has read its own; they show at the next
// RefreshState.
void UI_IAPButton::SetFields(const nlohmann::json& fields) {
    UI_Button::SetFields(fields);
    engine::ui_fields::Read(fields, "skuId", skuId_);
    engine::ui_fields::Read(fields, "originalPriceMultiplier", originalPriceMultiplier_);
    engine::ui_fields::Read(fields, "purchaseRoute", purchaseRoute_);
    engine::ui_fields::Read(fields, "unavailablePriceText", unavailablePriceText_);
}

ENGINE_REGISTER_COMPONENT(UI_IAPButton, "UI_IAPButton");
ENGINE_REGISTER_STATICS(Framework, &UI_IAPButton::ResetStatics);

}  // namespace halvicorn
