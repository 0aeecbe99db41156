#pragma once
// Where the weapon tutorial points and what it waits for: the weapon screen hands over its draw button,
// inventory grid and slots whenever it lays them out, and reports each draw, merge and equip that
// succeeded. Takes plain scene objects so that the tutorial needs nothing from the screens. Main thread
// only; process-wide.

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {

class TutorialWeaponBridge {
public:
    TutorialWeaponBridge() = delete;

    static void SetDrawTarget(engine::RectTransform* drawButton);
    static void RefreshTargets(engine::RectTransform* grid, const std::vector<engine::GameObject*>& slots);
    static void ClearTargets();

    static engine::RectTransform* DrawTarget();
    static engine::RectTransform* Grid();
    // The slots still alive, in slot order.
    static std::vector<engine::GameObject*> Slots();
    // The highest owned weapon id when the last merge was reported; 0 before any.
    static std::int32_t LastMergedWeaponId();

    static void ReportDrawSucceeded();
    // Records the merged weapon first, so that listeners can point at it.
    static void ReportMergeSucceeded();
    static void ReportEquipSucceeded();

    static engine::Event<>& DrawSucceeded();
    static engine::Event<>& MergeSucceeded();
    static engine::Event<>& EquipSucceeded();

    static void ResetStatics();
};

}  // namespace quorbit
