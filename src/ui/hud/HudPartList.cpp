#include "ui/hud/HudPartList.h"

#include <memory>

#include "ui/hud/HudDevModeShortcutController.h"

namespace quorbit::HudPartList {

void AddAll(const IHudHost::AddPart& add) { add(std::make_unique<HudDevModeShortcutController>()); }

void AddSimulator([[maybe_unused]] const IHudHost::AddPart& add) {}

}  // namespace quorbit::HudPartList
