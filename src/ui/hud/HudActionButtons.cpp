/*
 * Binds the HUD's icon buttons to panels and game modes and keeps their lock overlays and badges
 * current. Two static tables describe the icons; Initialize finds each icon's objects, installs
 * its click handler and records an entry, skipping icons without a button. Progress events then
 * run RefreshLocks over the recorded entries. Clicks do not use those entries: they go from the
 * table row to the unlock rules again, so a tap is judged by the state at that moment and not by
 * the overlay last drawn.
 */
#include "ui/hud/HudActionButtons.h"

#include <string>

#include "core/reddot/RedDotKey.h"
#include "core/scene/TransformFinder.h"
#include "core/simulator/SimulatorRuntime.h"
#include "core/ui/HudUiObjects.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "modes/ContentRules.h"
#include "modes/entries/ContentEntryService.h"
#include "modes/weeklyboss/WeeklyBossProgress.h"
#include "progression/Stage.h"
#include "progression/TutorialProgress.h"
#include "progression/Unlocks.h"
#include "progression/Upgrades.h"
#include "services/AnalyticsEvents.h"
#include "ui/hud/HudContent.h"
#include "ui/panels/UI_Panel_Engine.h"
#include "ui/panels/UI_Panel_Medal.h"
#include "ui/panels/UI_Panel_Research.h"
#include "ui/panels/UI_Panel_Shop.h"
#include "ui/panels/UI_Panel_Skin.h"
#include "ui/panels/UI_Panel_Subjugation.h"
#include "ui/panels/UI_Panel_Training.h"
#include "ui/panels/UI_Panel_Weapon.h"
#include "ui/popups/UI_Popup_Boss.h"
#include "ui/popups/UI_Popup_Challenge.h"
#include "ui/popups/UI_Popup_Information.h"
#include "ui/popups/UI_Popup_Information_MilkyWay.h"
#include "ui/popups/UI_Popup_Invade.h"
#include "ui/popups/UI_Popup_MilkyWay.h"
#include "ui/reddot/UI_RedDot.h"
#include "ui/unlock/FeatureUnlockRules.h"

namespace quorbit {
namespace {

using FeatureLock = FeatureUnlockRules::FeatureLock;

// A row of the feature table. Click handlers keep a reference to their row, so rows must stay in
// static storage.
struct FeatureIcon {
    const char* object;
    // None: never locked.
    const FeatureLock* lock;
    void (*action)(UIManager* ui);
    RedDotKey badge;
};

// A mode carries no lock of its own; its content type is what the unlock and entry rules are asked
// about. Click handlers refer to these rows too.
struct ModeIcon {
    const char* object;
    ContentType content;
    // The entry popup opened.
    bool (*openEntry)(UIManager& ui);
    // Used in place of openEntry when the mode is unlocked but cannot be entered now.
    void (*showEntryLimit)(UIManager& ui, ContentType content);
};

template <typename Panel>
void Toggle(UIManager* ui) {
    if (ui) ui->TogglePanel<Panel>();
}

void OpenResearch(UIManager* ui) {
    // Opened, not toggled, unlike the other panels in the table.
    if (ui) ui->OpenPanel<UI_Panel_Research>();
}

void OpenShop(UIManager* ui) {
    // Sent before the toggle, so it does not depend on what the toggle does.
    AnalyticsEvents::ShopOpen("hud");
    Toggle<UI_Panel_Shop>(ui);
}

template <typename Popup>
bool OpenEntry(UIManager& ui, const char* prefab) {
    return ui.OpenPopupPrefab<Popup>(prefab) != nullptr;
}

template <typename Popup>
void ShowEntryLimit(UIManager& ui, ContentType content) {
    // The prefab name is taken from the popup's class name, so the two must be renamed together.
    // The entry popups above get their prefab name passed in, as theirs differs from the class.
    if (auto* popup = ui.OpenPopupPrefab<Popup>(engine::ShortTypeName(typeid(Popup))))
        popup->ShowContentEntryLimit(content);
}

// The shop's lock is built here and not looked up by panel type like the others. It is static
// because the feature table keeps its address.
const FeatureLock& ShopLock() {
    static const FeatureLock lock{&Unlocks::IsShopUnlocked, "Shop", "Shop",
                                  FeatureUnlockRules::ChallengeClearCondition()};
    return lock;
}

template <typename Panel>
const FeatureLock* LockOf() {
    return FeatureUnlockRules::LockOf(typeid(Panel));
}

// In binding order; the mode icons go between the shop and the weekly boss.
const std::array<FeatureIcon, 8>& FeatureIcons() {
    static const std::array<FeatureIcon, 8> icons{{
        {"UI_Icon_Training", LockOf<UI_Panel_Training>(), &Toggle<UI_Panel_Training>, RedDotKey::None},
        {"UI_Icon_Weapons", LockOf<UI_Panel_Weapon>(), &Toggle<UI_Panel_Weapon>, RedDotKey::None},
        {"UI_Icon_Skin", LockOf<UI_Panel_Skin>(), &Toggle<UI_Panel_Skin>, RedDotKey::None},
        {"UI_Icon_Engine", LockOf<UI_Panel_Engine>(), &Toggle<UI_Panel_Engine>, RedDotKey::None},
        {"UI_Icon_Medal", LockOf<UI_Panel_Medal>(), &Toggle<UI_Panel_Medal>, RedDotKey::None},
        {"UI_Icon_Shop", &ShopLock(), &OpenShop, RedDotKey::None},
        {"UI_Icon_Subjugation", LockOf<UI_Panel_Subjugation>(), &Toggle<UI_Panel_Subjugation>, RedDotKey::None},
        {"UI_Icon_Research", LockOf<UI_Panel_Research>(), &OpenResearch, RedDotKey::LaboratoryResearchAvailable},
    }};
    return icons;
}
// Rows 0 to 5, training to shop, are bound before the modes; rows 6 and 7, subjugation and
// research, after them. Inserting or moving a row in the table means checking this number.
constexpr std::size_t FeaturesBeforeModes = 6;

const std::array<ModeIcon, 4>& ModeIcons() {
    static const std::array<ModeIcon, 4> icons{{
        {"UI_Icon_Boss", ContentType::Boss,
         [](UIManager& ui) { return OpenEntry<UI_Popup_Boss>(ui, "UI_Popup_Content_Boss"); },
         &ShowEntryLimit<UI_Popup_Information>},
        {"UI_Icon_MilkyWay", ContentType::MilkyWay,
         [](UIManager& ui) { return OpenEntry<UI_Popup_MilkyWay>(ui, "UI_Popup_Content_MilkyWay"); },
         &ShowEntryLimit<UI_Popup_Information_MilkyWay>},
        {"UI_Icon_Invade", ContentType::Invasion,
         [](UIManager& ui) { return OpenEntry<UI_Popup_Invade>(ui, "UI_Popup_Content_Invade"); },
         &ShowEntryLimit<UI_Popup_Information>},
        {"UI_Icon_Challenge", ContentType::Challenge,
         [](UIManager& ui) { return OpenEntry<UI_Popup_Challenge>(ui, "UI_Popup_Content_Challenge"); },
         &ShowEntryLimit<UI_Popup_Information>},
    }};
    return icons;
}

// Taps do nothing until the login popups are done. The manager passed to the action may be null,
// so each action has to check it.
void ClickFeature(const FeatureIcon& icon) {
    if (!UI_Hud::LoginPopupSequenceCompleted()) return;
    if (icon.lock && !FeatureUnlockRules::RequireFeature(*icon.lock)) return;
    icon.action(ServiceRootUI::Current());
}

// The checks run from general to specific: login popups done, mode unlocked, entry possible. Only
// a tap that passes them all tries the entry popup.
void ClickMode(const ModeIcon& icon) {
    if (!UI_Hud::LoginPopupSequenceCompleted()) return;
    if (!FeatureUnlockRules::RequireContent(icon.content)) return;
    UIManager* ui = ServiceRootUI::Current();
    // An unlocked mode that cannot be entered explains its limit and stops here, so the fallback
    // below does not apply to it.
    if (!ContentEntryService::CanEnter(icon.content)) {
        if (ui) icon.showEntryLimit(*ui, icon.content);
        return;
    }
    // A refused or missing entry popup must not keep an open mode from being played.
    const bool opened = ui && icon.openEntry(*ui);
    // A missing interface manager also counts as not opened. Entry is asked about again because
    // the attempt to open the popup lies between the first check and this one.
    if (!opened && ContentEntryService::CanEnter(icon.content)) HudActionButtons::Enter(icon.content);
}

// The overlay lies over the button, so its graphics must let taps through, whether shown now or later.
void LetTapsThrough(const engine::GameObject* mask) {
    if (mask)
        mask->ForEachComponentInChildren<engine::Graphic>(
            [](engine::Graphic& graphic) { graphic.SetRaycastTarget(false); });
}

void SetActive(const engine::ObjectHandle& object, bool active) {
    if (object) object->SetActive(active);
}

// Nothing for an icon without an engine button; the rule is asked only for one with it.
template <typename Unlocked>
void ShowLockState(const engine::Ref<halvicorn::UI_Button>& view, Unlocked unlocked, const engine::ObjectHandle& mask,
                   const engine::ObjectHandle& redDot) {
    engine::Button* button = view ? view->Button() : nullptr;
    if (!button) return;
    // A locked icon stays tappable so that it can say what unlocks it.
    if (!button->Interactable()) button->SetInteractable(true);
    const bool isUnlocked = unlocked();
    // Overlay and badge are switched opposite to each other, so a locked icon does not show a
    // badge.
    SetActive(mask, !isUnlocked);
    SetActive(redDot, isUnlocked);
}

}  // namespace

void HudActionButtons::Initialize(HudUiObjects& hud) {
    // Without clearing, a second Initialize would record every icon twice.
    entries_.clear();
    featureEntries_.clear();
    const auto bindFeature = [this, &hud](const FeatureIcon& icon) {
        engine::GameObject* root = hud.TryObject(icon.object);
        halvicorn::UI_Button* button = ActionButton(root);
        if (!button) return;
        engine::GameObject* mask = TransformFinder::TryChild(root, "Mask");
        LetTapsThrough(mask);
        // Capturing by reference holds after Initialize returns because icon refers to a row of
        // the static table, not to a local.
        button->SetEvent([&icon] { ClickFeature(icon); });
        // Only a badge that should carry a key is worth a message.
        const std::string missingView =
            icon.badge == RedDotKey::None
                ? std::string()
                : "[HudActionButtons] '" + button->GetGameObject().Name() + "/UI_RedDot' is missing UI_RedDot.";
        engine::GameObject* redDot = UI_RedDot::KeyBadgeOf(root, icon.badge, missingView);
        // A feature without a lock stores a null rule, which RefreshLocks reads as unlocked.
        featureEntries_.push_back({button, icon.lock ? icon.lock->unlocked : nullptr, mask, redDot});
    };
    const auto bindMode = [this, &hud](const ModeIcon& icon) {
        engine::GameObject* root = hud.TryObject(icon.object);
        halvicorn::UI_Button* button = ActionButton(root);
        if (!button) return;
        button->SetEvent([&icon] { ClickMode(icon); });
        engine::GameObject* mask = TransformFinder::TryChild(root, "Mask");
        LetTapsThrough(mask);
        // Modes have no badge key, so their UI_RedDot child is taken as a plain object to show or
        // hide.
        entries_.push_back({button, icon.content, mask, TransformFinder::TryChild(root, "UI_RedDot")});
    };
    const auto& features = FeatureIcons();
    for (std::size_t i = 0; i < FeaturesBeforeModes; ++i) bindFeature(features[i]);
    for (const ModeIcon& icon : ModeIcons()) bindMode(icon);
    for (std::size_t i = FeaturesBeforeModes; i < features.size(); ++i) bindFeature(features[i]);

    engine::Event<>* const events[] = {&Upgrades::Changed(), &Stage::Changed(), &WeeklyBossProgress::Changed(),
                                       &TutorialProgress::FlowStarted(), &TutorialProgress::FlowCompleted()};
    // The loop is bounded by lockEvents_, so that array and the list above have to change size
    // together.
    for (std::size_t i = 0; i < lockEvents_.size(); ++i)
        lockEvents_[i] = engine::ScopedConnection<>(*events[i], [this] { RefreshLocks(); });
    contentCleared_ = engine::ScopedConnection<ContentType, std::int32_t>(
        ContentRules::ContentCleared(), [this](ContentType, std::int32_t) { RefreshLocks(); });
    // The events report later changes only, so the first state is drawn here.
    RefreshLocks();
}

// The connections capture this object, so they have to be cut before it goes away. Click handlers
// stay on the buttons; they refer to the static tables and not to this object.
void HudActionButtons::Dispose() {
    for (auto& connection : lockEvents_) connection.Disconnect();
    contentCleared_.Disconnect();
    entries_.clear();
    featureEntries_.clear();
}

void HudActionButtons::RefreshLocks() {
    for (const Entry& entry : entries_)
        ShowLockState(
            entry.Button, [&entry] { return Unlocks::IsContentUnlocked(entry.Content); }, entry.Mask, entry.RedDot);
    // In the simulator features are drawn as unlocked without asking their rule. The modes above
    // get no such exception.
    for (const FeatureEntry& entry : featureEntries_)
        ShowLockState(
            entry.Button, [&entry] { return SimulatorRuntime::Active() || !entry.IsUnlocked || entry.IsUnlocked(); },
            entry.Mask, entry.RedDot);
}

// A button on the root wins over one on its btnIcon child. Null makes Initialize leave the icon
// out.
halvicorn::UI_Button* HudActionButtons::ActionButton(const engine::GameObject* root) {
    if (!root) return nullptr;
    if (auto* button = root->GetComponent<halvicorn::UI_Button>()) return button;
    return TransformFinder::TryComponent<halvicorn::UI_Button>(root, "btnIcon");
}

void HudActionButtons::Enter(ContentType content) { HudContent::Enter(content); }

}  // namespace quorbit
