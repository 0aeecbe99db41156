/*
 * Sits between the weapon screen and its listeners as shared state plus three events. The screen
 * pushes its targets in and reports successes; readers pull the targets when they need them and
 * subscribe to the events. Everything lives in function-local statics, created on first use.
 */
#include "tutorial/TutorialWeaponBridge.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

struct Targets {
    engine::Ref<engine::RectTransform> drawButton;
    engine::Ref<engine::RectTransform> grid;
    // Handles rather than pointers, since a slot object may be destroyed while it is still listed
    // here.
    std::vector<engine::ObjectHandle> slots;
    std::int32_t lastMergedWeaponId = 0;
};

Targets& State() {
    static Targets state;
    return state;
}

engine::Event<>& Drawn() {
    static engine::Event<> event;
    return event;
}
engine::Event<>& Merged() {
    static engine::Event<> event;
    return event;
}
engine::Event<>& Equipped() {
    static engine::Event<> event;
    return event;
}

}  // namespace

void TutorialWeaponBridge::SetDrawTarget(engine::RectTransform* drawButton) { State().drawButton = drawButton; }

void TutorialWeaponBridge::RefreshTargets(engine::RectTransform* grid, const std::vector<engine::GameObject*>& slots) {
    State().grid = grid;
    // Replaces the whole list, so slots of an earlier layout do not linger.
    State().slots.assign(slots.begin(), slots.end());
}

// Leaves the last merged id and the event subscriptions as they are; only ResetStatics drops
// those.
void TutorialWeaponBridge::ClearTargets() {
    State().drawButton = nullptr;
    State().grid = nullptr;
    State().slots.clear();
}

engine::RectTransform* TutorialWeaponBridge::DrawTarget() { return State().drawButton.Get(); }

engine::RectTransform* TutorialWeaponBridge::Grid() { return State().grid.Get(); }

std::vector<engine::GameObject*> TutorialWeaponBridge::Slots() {
    std::vector<engine::GameObject*> live;
    // Dead slots are skipped, so an index in the result can be lower than the slot's place in the
    // grid.
    for (const engine::ObjectHandle& slot : State().slots)
        if (engine::GameObject* object = slot.Get()) live.push_back(object);
    return live;
}

std::int32_t TutorialWeaponBridge::LastMergedWeaponId() { return State().lastMergedWeaponId; }

void TutorialWeaponBridge::ReportDrawSucceeded() { Drawn().Raise(); }

void TutorialWeaponBridge::ReportMergeSucceeded() {
    // Scans the inventory as it stands at the report, so the merge must already be applied there.
    // Owned ids 3, 12 and 7 give 12; an empty inventory gives 0.
    std::int32_t highest = 0;
    for (const WeaponInstance& weapon : Weapons::Owned()) highest = std::max(highest, weapon.Id);
    State().lastMergedWeaponId = highest;
    Merged().Raise();
}

void TutorialWeaponBridge::ReportEquipSucceeded() { Equipped().Raise(); }

engine::Event<>& TutorialWeaponBridge::DrawSucceeded() { return Drawn(); }
engine::Event<>& TutorialWeaponBridge::MergeSucceeded() { return Merged(); }
engine::Event<>& TutorialWeaponBridge::EquipSucceeded() { return Equipped(); }

void TutorialWeaponBridge::ResetStatics() {
    // Clears the subscribers as well as the targets, so handlers from before the reset are not
    // called after it.
    State() = Targets{};
    Drawn().Clear();
    Merged().Clear();
    Equipped().Clear();
}

ENGINE_REGISTER_STATICS(Game, TutorialWeaponBridge::ResetStatics);

}  // namespace quorbit
