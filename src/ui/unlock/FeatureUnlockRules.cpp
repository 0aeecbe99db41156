/*
 * Decides whether a panel or popup type may open by looking it up in two fixed tables. Install
 * hands AllowPanel and AllowPopup to UIUnlockGate; both let a type outside their table through,
 * refuse a listed one while Waiting holds, and otherwise pass its entry to RequireFeature or
 * RequireContent, which open the lock popup when they refuse. The tables are built on first use
 * and do not change afterwards, so LockOf can give out pointers into them.
 */
#include "ui/unlock/FeatureUnlockRules.h"

#include <algorithm>
#include <array>
#include <typeindex>

#include "core/simulator/SimulatorRuntime.h"
#include "core/ui/CurrentPopup.h"
#include "core/ui/UIUnlockGate.h"
#include "core/ui/UI_Hud.h"
#include "progression/Unlocks.h"
#include "ui/panels/UI_Panel_Engine.h"
#include "ui/panels/UI_Panel_Medal.h"
#include "ui/panels/UI_Panel_Research.h"
#include "ui/panels/UI_Panel_SeasonPass.h"
#include "ui/panels/UI_Panel_Skin.h"
#include "ui/panels/UI_Panel_Subjugation.h"
#include "ui/panels/UI_Panel_Training.h"
#include "ui/panels/UI_Panel_Weapon.h"
#include "ui/popups/UI_Popup_Boss.h"
#include "ui/popups/UI_Popup_Challenge.h"
#include "ui/popups/UI_Popup_Invade.h"
#include "ui/popups/UI_Popup_MilkyWay.h"

namespace quorbit {
namespace {

struct FeaturePanel {
    std::type_index type;
    FeatureUnlockRules::FeatureLock lock;
};

struct EntryPopup {
    std::type_index type;
    ContentType content;
};

// The lambda keeps the pointer and not a copy of the text, and runs only when the condition is
// asked for, so the text has to outlive the provider. The string literals in the table do.
UI_Popup_Content_Lock::ConditionProvider StageCondition(const char* stage) {
    return [stage] { return UI_Popup_Content_Lock::StageCondition(stage); };
}

// The query and the name key need not match the panel's type name: the skin panel asks
// IsMountUnlocked, and the season pass is announced as "Mission". A new row needs the array size
// raised in both places.
const std::array<FeaturePanel, 8>& FeaturePanels() {
    static const std::array<FeaturePanel, 8> panels{{
        {typeid(UI_Panel_Training), {&Unlocks::IsTrainingUnlocked, "Training", "Training", StageCondition("3-1")}},
        {typeid(UI_Panel_Weapon),
         {&Unlocks::IsWeaponUnlocked, "Weapon", "Weapon", FeatureUnlockRules::ChallengeClearCondition()}},
        {typeid(UI_Panel_Skin),
         {&Unlocks::IsMountUnlocked, "Skin", "Skin", FeatureUnlockRules::ChallengeClearCondition()}},
        {typeid(UI_Panel_Engine), {&Unlocks::IsEngineUnlocked, "Engine", "Engine", StageCondition("5-1")}},
        {typeid(UI_Panel_Medal), {&Unlocks::IsMedalUnlocked, "Medal", "Medal", StageCondition("6-1")}},
        {typeid(UI_Panel_Subjugation), {&Unlocks::IsWeeklyBossUnlocked, "Subjugation", "토벌", StageCondition("13-1")}},
        {typeid(UI_Panel_Research),
         {&Unlocks::IsLaboratoryUnlocked, "Research", "연구소",
          [] { return UI_Popup_Content_Lock::WeeklyBossClearCondition(); }}},
        {typeid(UI_Panel_SeasonPass),
         {&Unlocks::AreMetaIconsUnlocked, "Mission", "Mission", FeatureUnlockRules::ChallengeClearCondition()}},
    }};
    return panels;
}

const std::array<EntryPopup, 4>& EntryPopups() {
    static const std::array<EntryPopup, 4> popups{{{typeid(UI_Popup_Boss), ContentType::Boss},
                                                   {typeid(UI_Popup_Challenge), ContentType::Challenge},
                                                   {typeid(UI_Popup_MilkyWay), ContentType::MilkyWay},
                                                   {typeid(UI_Popup_Invade), ContentType::Invasion}}};
    return popups;
}

// The result points into the array passed in, so it stays valid only as long as that array; both
// tables are function statics and last until the program ends.
template <typename Entry, std::size_t N>
const Entry* Find(const std::array<Entry, N>& entries, const std::type_info& type) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&type](const Entry& entry) { return entry.type == std::type_index(type); });
    return found != entries.end() ? &*found : nullptr;
}

// Gated types wait for the login popups, except in the simulator.
bool Waiting() { return !SimulatorRuntime::Active() && !UI_Hud::LoginPopupSequenceCompleted(); }

UI_Popup_Content_Lock* OpenLockPopup() {
    return OpenCurrentPopupPrefab<UI_Popup_Content_Lock>("UI_Popup_Content_Lock");
}

}  // namespace

// The condition is built when the provider is called, not when the table is.
UI_Popup_Content_Lock::ConditionProvider FeatureUnlockRules::ChallengeClearCondition() {
    return [] { return UI_Popup_Content_Lock::ChallengeClearCondition(1); };
}

void FeatureUnlockRules::Install() { UIUnlockGate::SetRules(&AllowPanel, &AllowPopup); }

bool FeatureUnlockRules::AllowPanel(const std::type_info& type) {
    const FeaturePanel* panel = Find(FeaturePanels(), type);
    // Types outside the table return before the login check, so ordinary panels open even while
    // the login popups are still running.
    if (!panel) return true;
    // Has to come before RequireFeature, which would open the lock popup on top of the login
    // sequence.
    if (Waiting()) return false;
    return RequireFeature(panel->lock);
}

bool FeatureUnlockRules::AllowPopup(const std::type_info& type) {
    const EntryPopup* popup = Find(EntryPopups(), type);
    if (!popup) return true;
    if (Waiting()) return false;
    return RequireContent(popup->content);
}

bool FeatureUnlockRules::RequireFeature(bool unlocked, const std::string& nameKey, const std::string& nameFallback,
                                        const UI_Popup_Content_Lock::ConditionProvider& condition) {
    if (unlocked || SimulatorRuntime::Active()) return true;
    // Without a popup the refusal still stands; only the explanation is missing.
    if (UI_Popup_Content_Lock* popup = OpenLockPopup()) popup->ShowLocalized(nameKey, nameFallback, condition);
    return false;
}

bool FeatureUnlockRules::RequireFeature(const FeatureLock& lock) {
    return RequireFeature(lock.unlocked(), lock.nameKey, lock.nameFallback, lock.condition);
}

const FeatureUnlockRules::FeatureLock* FeatureUnlockRules::LockOf(const std::type_info& panelType) {
    // A null result means the type is not gated, so callers have to check it before reading the
    // lock.
    const FeaturePanel* panel = Find(FeaturePanels(), panelType);
    return panel ? &panel->lock : nullptr;
}

bool FeatureUnlockRules::RequireContent(ContentType content) {
    if (Unlocks::IsContentUnlocked(content)) return true;
    if (UI_Popup_Content_Lock* popup = OpenLockPopup()) popup->Show(content);
    return false;
}

}  // namespace quorbit
