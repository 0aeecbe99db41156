#pragma once
// The part of a projectile's configuration that the weapon effect tuning retunes: its style and the
// external effect template drawn for it.

#include <string>

#include "engine/math/Vector.h"
#include "presentation/ProjectileVisualStyle.h"

namespace quorbit {

struct ProjectileExternalVfx {
    ProjectileVisualStyle Style = ProjectileVisualStyle::Shot;
    // Effect template path; empty for none.
    std::string ExternalVfxPath;
    engine::Vector3 ExternalVfxScale{1, 1, 1};
    float ExternalTrailLengthMultiplier = 1;
};

}  // namespace quorbit
