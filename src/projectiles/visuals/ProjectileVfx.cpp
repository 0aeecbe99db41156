#include "projectiles/visuals/ProjectileVfx.h"

#include <algorithm>
#include <cmath>

#include "actors/presentation/GameplayVfxTime.h"
#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(ProjectileVfx, "ProjectileVfx");

void ProjectileVfx::Initialize(engine::SpriteRenderer* core) { core_ = core; }

void ProjectileVfx::Apply(const ProjectileConfig& config) {
    beamOnly_ = config.BeamOnly;
    playbackSpeed_ = -1;  // forces the next call through
    SetPlaybackSpeed(GameplayVfxTime::Multiplier());
    if (beamOnly_) ShowCore(false);
}

void ProjectileVfx::Play() {
    SetPlaybackSpeed(GameplayVfxTime::Multiplier());
    ShowCore(!beamOnly_);
}

void ProjectileVfx::SetPlaybackSpeed(float speed) {
    speed = std::max(speed, 0.01f);
    if (std::fabs(playbackSpeed_ - speed) <= 0.001f) return;
    playbackSpeed_ = speed;
}

void ProjectileVfx::HideProjectileBody() { ShowCore(false); }

void ProjectileVfx::Finish() { ShowCore(false); }

void ProjectileVfx::FinishBeam() { ShowCore(false); }

void ProjectileVfx::Stop() {
    ShowCore(false);
    SetPlaybackSpeed(1);
}

void ProjectileVfx::ShowCore(bool shown) {
    if (engine::SpriteRenderer* core = core_.Get()) core->SetEnabled(shown);
}

}  // namespace quorbit
