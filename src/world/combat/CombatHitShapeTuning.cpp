/*
 * Loads the hit-shape scales from a JSON asset on first use and picks the one for a target.
 * ScaleFor reads through Instance, which fills the shared optional; ResetRuntime empties it, which
 * ends the life of any reference Instance returned before.
 */
#include "world/combat/CombatHitShapeTuning.h"

#include <optional>
#include <stdexcept>

#include "core/resources/JsonAssetLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/core/Statics.h"
#include "engine/text/Format.h"

namespace quorbit {

namespace {

std::optional<CombatHitShapeTuning>& Cached() {
    static std::optional<CombatHitShapeTuning> cached;
    return cached;
}

ENGINE_REGISTER_STATICS(Game, &CombatHitShapeTuning::ResetRuntime);

float ScaleAt(const nlohmann::ordered_json& json, const char* key) {
    const auto found = json.find(key);
    // A value that is present but not a number also counts as 1.
    return found != json.end() && found->is_number() ? found->get<float>() : 1.0f;
}

}  // namespace

const CombatHitShapeTuning& CombatHitShapeTuning::Instance() {
    std::optional<CombatHitShapeTuning>& cached = Cached();
    if (!cached) {
        const auto json = ResourceManager::GetShared<nlohmann::ordered_json>(ResourcePath);
        // Throwing before the assignment leaves the cache empty, so the next call tries to load
        // again.
        if (!json || !json->is_object())
            throw std::logic_error("Missing CombatHitShapeTuning at Resources/Config/CombatHitShapeTuning.");
        cached = CombatHitShapeTuning{.StandardTargetScale = ScaleAt(*json, "_standardTargetScale"),
                                      .BossScale = ScaleAt(*json, "_bossScale"),
                                      .MilkyWayMeteorScale = ScaleAt(*json, "_milkyWayMeteorScale")};
    }
    return *cached;
}

float CombatHitShapeTuning::ScaleFor(ContentType content, bool boss) {
    const CombatHitShapeTuning& tuning = Instance();
    // The boss test comes first, so a boss in MilkyWay takes BossScale and not the meteor scale.
    const float scale = boss                               ? tuning.BossScale
                        : content == ContentType::MilkyWay ? tuning.MilkyWayMeteorScale
                                                           : tuning.StandardTargetScale;
    // The negated comparison also rejects NaN. Only the chosen scale is checked, so a bad boss
    // scale goes unnoticed until a boss asks for it.
    if (!(scale > 0))
        throw std::logic_error(engine::Format("Invalid combat hit-shape scale {0} for content '{1}', boss={2}.", scale,
                                              EnumName(content), boss));
    return scale;
}

void CombatHitShapeTuning::ResetRuntime() { Cached().reset(); }

}  // namespace quorbit
