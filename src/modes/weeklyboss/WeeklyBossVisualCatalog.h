#pragma once
// Where each tower day's authored boss sprite lives: "Sprites/Content/WeeklyBoss/Subjugation_Boss_<day>",
// Monday 1 … Sunday 7, loaded through the shared resource cache.

#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "modes/weeklyboss/WeeklyBossTowerDay.h"

namespace quorbit::WeeklyBossVisualCatalog {

inline constexpr std::string_view ResourceRoot = "Sprites/Content/WeeklyBoss";

// Throws std::out_of_range "day" for a day outside Monday … Sunday.
void Validate(WeeklyBossTowerDay day);
// Validates the day.
std::string ResourcePath(WeeklyBossTowerDay day);
// The day's sprite. Throws std::logic_error "[WeeklyBoss] Missing authored boss sprite at Resources/<path>.png."
// when there is none.
engine::SpriteHandle Load(WeeklyBossTowerDay day);

}  // namespace quorbit::WeeklyBossVisualCatalog
