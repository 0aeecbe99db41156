/*
 * Picks training or gold upgrade growth by the running content; both multipliers use the same
 * test, so attack and the other stats switch source together.
 */
#include "progression/ContentCombatStats.h"

#include "progression/LaboratoryResearch.h"
#include "progression/ModeProgress.h"
#include "progression/Upgrades.h"

namespace quorbit {
namespace {

bool UsesTrainingUpgrades() {
    // Comes first, so the current content is asked for only when a controller exists.
    if (!ModeProgress::ContentControllerExists()) return false;
    const ContentType content = ModeProgress::CurrentContent();
    return content == ContentType::Boss || content == ContentType::Invasion;
}

}  // namespace

BigNumber ContentCombatStats::AttackGrowthMultiplier() {
    const BigNumber upgrade = UsesTrainingUpgrades() ? Upgrades::TrainingMultiplier(UpgradeId::Attack)
                                                     : Upgrades::BigValue(UpgradeId::Attack);
    return upgrade * LaboratoryResearch::AttackMultiplier();
}

float ContentCombatStats::GrowthMultiplier(UpgradeId id) {
    // The training bonus is an addition to 1, so 0.25 becomes 1.25; the gold value is used as it
    // stands.
    return UsesTrainingUpgrades() ? 1 + Upgrades::TrainingBonus(id) : Upgrades::Value(id);
}

}  // namespace quorbit
