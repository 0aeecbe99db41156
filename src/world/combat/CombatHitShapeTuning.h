#pragma once
// Scales of the targets' hit shapes, from the configuration asset "Config/CombatHitShapeTuning" (keys
// "_standardTargetScale", "_bossScale", "_milkyWayMeteorScale"; an absent key is 1). Loaded once per run.

#include "core/data/ContentType.h"

namespace quorbit {

class CombatHitShapeTuning {
public:
    static constexpr const char* ResourcePath = "Config/CombatHitShapeTuning";

    float StandardTargetScale = 1;
    float BossScale = 1;
    float MilkyWayMeteorScale = 1;

    // The cached asset, loaded through the shared resources on first use. Throws std::logic_error
    // "Missing CombatHitShapeTuning at Resources/Config/CombatHitShapeTuning." when it is missing.
    static const CombatHitShapeTuning& Instance();
    // The boss scale for bosses, else the meteor scale in MilkyWay, else the standard scale. Throws
    // std::logic_error "Invalid combat hit-shape scale {0} for content '{1}', boss={2}." for a scale ≤ 0.
    static float ScaleFor(ContentType content, bool boss);
    // Forgets the cached asset; also runs at every statics reset.
    static void ResetRuntime();
};

}  // namespace quorbit
