#pragma once
// First-time equipment acquisitions waiting to be presented, one popup at a time, first in first out.
// Nothing is saved: pending announcements are lost on restart.

#include <cstdint>
#include <optional>

#include "progression/EngineInstance.h"
#include "progression/MedalInstance.h"
#include "progression/WeaponInstance.h"

namespace quorbit {

enum class NewEquipmentKind { Weapon = 0, Engine = 1, Medal = 2 };

// One acquisition; only the member of its kind is set, the others are empty records.
struct NewEquipmentRequest {
    NewEquipmentKind Kind = NewEquipmentKind::Weapon;
    WeaponInstance Weapon;
    EngineInstance Engine;
    MedalInstance Medal;

    static NewEquipmentRequest ForWeapon(const WeaponInstance& weapon);
    static NewEquipmentRequest ForEngine(const EngineInstance& engine);
    static NewEquipmentRequest ForMedal(const MedalInstance& medal);

    bool operator==(const NewEquipmentRequest&) const = default;
};

class NewEquipmentAcquisition {
public:
    NewEquipmentAcquisition() = delete;

    // Each ignored while the balance simulator runs; a grade-D weapon is never announced.
    static void PublishWeapon(const WeaponInstance& weapon);
    static void PublishEngine(const EngineInstance& engine);
    static void PublishMedal(const MedalInstance& medal);

    // Queued requests, not counting the one being shown.
    static std::int32_t PendingCount();
    // The head of the queue, now being shown; none while a popup is open or when nothing is queued.
    static std::optional<NewEquipmentRequest> TryTake();
    // The popup could not open: the request becomes the head again and no popup is open.
    static void ReturnToFront(const NewEquipmentRequest& request);
    // The popup was closed.
    static void CompleteCurrent();
    // Empties the queue and closes the popup state.
    static void Reset();

    static void ResetStatics();
};

}  // namespace quorbit
