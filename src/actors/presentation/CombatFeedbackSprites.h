#pragma once
// The sprites of the combat feedback, made or found once and shared for the process (tests reset them
// with the statics). Main thread only.

#include "engine/render/Sprite.h"

namespace quorbit {

class CombatFeedbackSprites {
public:
    CombatFeedbackSprites() = delete;

    // "RuntimeHitCircle": a soft white disc of 32 x 32 pixels, one world unit across, pivot at its centre.
    static const engine::SpriteHandle& Circle();
    // The interface icon "UI_Icon_Coin"; the circle while the icon is missing, looked up again next time.
    static engine::SpriteHandle Coin();
    // The spark: the texture "Textures/VFX/EpicToonFX/Dependencies/lightning_spikes_3x1" once sprites load
    // as assets; until then the circle stands in, as it does for a missing texture.
    static engine::SpriteHandle Spark() { return Circle(); }

    static void ResetStatics();
};

}  // namespace quorbit
