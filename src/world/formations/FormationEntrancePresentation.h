#pragma once
// How formation targets enter the field: each flies in along a curve from a point off its final position,
// grows, fades in and settles at a scale of its row's group in the profile "Config/FormationEntranceProfile".
// The profile is cached on first use until ResetCache; while it is missing every call looks again.

#include "engine/camera/Camera.h"
#include "engine/math/Vector.h"
#include "world/formations/StageFormationSequence.h"
#include "world/formations/TargetIntroMotion.h"

namespace quorbit {

class FormationEntrancePresentation {
public:
    FormationEntrancePresentation() = delete;

    // The entrance of the entry's unit ending at finalPosition, delayed by its index in the wave (a
    // negative one counts as 0). False, with motion zero, without an entry, camera, formation or unit, or
    // while the profile is missing or disabled.
    static bool TryBuild(const engine::Camera* camera, const StageFormationEntry* entry, engine::Vector3 finalPosition,
                         int sequenceIndex, TargetIntroMotion& motion);
    // The scale a formation target keeps once its entrance has ended: 1 without a formation, unit or
    // enabled profile.
    static float SettledScaleFor(const StageFormationEntry& entry);
    static void ResetCache();
};

}  // namespace quorbit
