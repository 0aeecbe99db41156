#pragma once
// The contract of every HUD part: a plain object the HUD builds once over its name index, ticks as it asks,
// and disposes when the HUD goes.

namespace quorbit {

class HudUiObjects;

class IHudPart {
public:
    virtual ~IHudPart() = default;
    virtual void Initialize(HudUiObjects& hud) = 0;
    virtual void Dispose() = 0;
};

// Ticked at the HUD's 15 Hz on unscaled time.
class IHudTickable {
public:
    virtual ~IHudTickable() = default;
    virtual void Tick() = 0;
};

// Ticked every frame, for smooth motion.
class IHudFrameTickable {
public:
    virtual ~IHudFrameTickable() = default;
    virtual void FrameTick() = 0;
};

}  // namespace quorbit
