/*
 * Turns a tower day into its boss sprite: Load builds the path through ResourcePath, which
 * validates the day first, so a default day of 0 throws before any lookup.
 */
#include "modes/weeklyboss/WeeklyBossVisualCatalog.h"

#include <stdexcept>

#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "engine/text/Format.h"

namespace quorbit::WeeklyBossVisualCatalog {

void Validate(WeeklyBossTowerDay day) {
    if (!IsEnumMember<WeeklyBossTowerDay>(static_cast<int>(day))) throw std::out_of_range("day");
}

std::string ResourcePath(WeeklyBossTowerDay day) {
    Validate(day);
    return engine::Format("{0}/Subjugation_Boss_{1}", ResourceRoot, static_cast<int>(day));
}

engine::SpriteHandle Load(WeeklyBossTowerDay day) {
    const std::string path = ResourcePath(day);
    engine::SpriteHandle sprite = ResourceManager::GetShared<engine::Sprite>(path);
    // Throwing here means callers can use the returned handle without a null check.
    if (!sprite) throw std::logic_error("[WeeklyBoss] Missing authored boss sprite at Resources/" + path + ".png.");
    return sprite;
}

}  // namespace quorbit::WeeklyBossVisualCatalog
