#pragma once
// The sprites of the combat feedback, made or found once and shared for the process (tests reset them
// with the statics). Main thread only.

#include <string_view>

#include "engine/render/Sprite.h"

namespace quorbit {

class CombatFeedbackSprites {
public:
    CombatFeedbackSprites() = delete;

    static constexpr std::string_view SparkTexturePath = "Textures/VFX/EpicToonFX/Dependencies/lightning_spikes_3x1";

    // "RuntimeHitCircle": a soft white disc of 32 x 32 pixels, one world unit across, pivot at its centre.
    static const engine::SpriteHandle& Circle();
    // The interface icon "UI_Icon_Coin"; the circle while the icon is missing, looked up again next time.
    static engine::SpriteHandle Coin();
    // The whole texture "Textures/VFX/EpicToonFX/Dependencies/lightning_spikes_3x1" through the shared
    // resource manager, one unit along its longer side, pivot at its centre; the circle while it is
    // missing, looked up again next time.
    static engine::SpriteHandle Spark();

    static void ResetStatics();
};

}  // namespace quorbit
