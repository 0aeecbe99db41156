#pragma once
// The HUD's parts, in the order the HUD builds, initialises, ticks and disposes them.

#include "core/ui/HudHost.h"

namespace quorbit::HudPartList {

void AddAll(const IHudHost::AddPart& add);
// The balance simulator's parts.
void AddSimulator(const IHudHost::AddPart& add);

}  // namespace quorbit::HudPartList
