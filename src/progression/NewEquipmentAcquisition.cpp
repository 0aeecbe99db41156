/*
 * Queues newly acquired equipment and hands it out one request at a time. The publish methods
 * append to the queue, and TryTake removes the head and marks a popup as open. Until
 * CompleteCurrent or ReturnToFront clears that mark, TryTake returns nothing, so each taken
 * request must end in one of them.
 */
#include "progression/NewEquipmentAcquisition.h"

#include <deque>

#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Statics.h"

namespace quorbit {
namespace {

struct QueueState {
    std::deque<NewEquipmentRequest> pending;
    bool popupOpen = false;
};

QueueState& State() {
    static QueueState state;
    return state;
}

void Enqueue(const NewEquipmentRequest& request) {
    // Requests made while the simulator is active are dropped, not kept for later.
    if (SimulatorRuntime::Active()) return;
    State().pending.push_back(request);
}

}  // namespace

NewEquipmentRequest NewEquipmentRequest::ForWeapon(const WeaponInstance& weapon) {
    return {.Kind = NewEquipmentKind::Weapon, .Weapon = weapon};
}

NewEquipmentRequest NewEquipmentRequest::ForEngine(const EngineInstance& engine) {
    return {.Kind = NewEquipmentKind::Engine, .Engine = engine};
}

NewEquipmentRequest NewEquipmentRequest::ForMedal(const MedalInstance& medal) {
    return {.Kind = NewEquipmentKind::Medal, .Medal = medal};
}

void NewEquipmentAcquisition::PublishWeapon(const WeaponInstance& weapon) {
    // Weapons of grade D are not announced; engines and medals have no such filter here.
    if (weapon.Grade == WeaponGrade::D) return;
    Enqueue(NewEquipmentRequest::ForWeapon(weapon));
}

void NewEquipmentAcquisition::PublishEngine(const EngineInstance& engine) {
    Enqueue(NewEquipmentRequest::ForEngine(engine));
}

void NewEquipmentAcquisition::PublishMedal(const MedalInstance& medal) {
    Enqueue(NewEquipmentRequest::ForMedal(medal));
}

std::int32_t NewEquipmentAcquisition::PendingCount() { return static_cast<std::int32_t>(State().pending.size()); }

std::optional<NewEquipmentRequest> NewEquipmentAcquisition::TryTake() {
    QueueState& state = State();
    if (state.popupOpen || state.pending.empty()) return std::nullopt;
    NewEquipmentRequest head = state.pending.front();
    state.pending.pop_front();
    state.popupOpen = true;
    return head;
}

void NewEquipmentAcquisition::ReturnToFront(const NewEquipmentRequest& request) {
    // Goes back ahead of later requests, so it is the next one taken.
    State().pending.push_front(request);
    State().popupOpen = false;
}

void NewEquipmentAcquisition::CompleteCurrent() { State().popupOpen = false; }

// Drops waiting requests and the open mark together.
void NewEquipmentAcquisition::Reset() { State() = QueueState(); }

void NewEquipmentAcquisition::ResetStatics() { Reset(); }

ENGINE_REGISTER_STATICS(Game, &NewEquipmentAcquisition::ResetStatics);

}  // namespace quorbit
