#pragma once
// The visual of a projectile, driven by the Projectile beside it: handed its body sprite once, configured at
// every fire, started at launch, paced by the gameplay effect speed, and finished or stopped with the flight.
// Least form until the projectile visuals land: it shows and hides the body sprite and keeps the pace.

#include <nlohmann/json.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit {

class ProjectileVfx final : public engine::Component {
public:
    // Remembers the body sprite.
    void Initialize(engine::SpriteRenderer* core);
    void Apply(const ProjectileConfig& config);
    // Shows the body unless the beam is the whole visual.
    void Play();
    // At least 0.01; a change of 0.001 or less is ignored.
    void SetPlaybackSpeed(float speed);
    float PlaybackSpeed() const { return playbackSpeed_; }
    // The body goes; what trails it fades on its own.
    void HideProjectileBody();
    void Finish();
    void FinishBeam();
    // Everything goes at once, and the pace is back to 1.
    void Stop();

    void SetFields(const nlohmann::json& fields) { (void)fields; }

private:
    void ShowCore(bool shown);

    engine::Ref<engine::SpriteRenderer> core_;
    bool beamOnly_ = false;
    float playbackSpeed_ = 1;
};

}  // namespace quorbit
