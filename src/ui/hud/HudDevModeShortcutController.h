#pragma once
// The HUD's developer shortcut: a frame-ticked part with nothing to do in a player build.

#include "core/ui/HudPart.h"

namespace quorbit {

class HudDevModeShortcutController final : public IHudPart, public IHudFrameTickable {
public:
    void Initialize(HudUiObjects&) override {}
    void Dispose() override {}
    void FrameTick() override {}
};

}  // namespace quorbit
