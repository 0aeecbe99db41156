#pragma once
// The weekly boss arena's backdrop: one sprite renderer of the arena's template showing the tower day's
// background, kept over the whole camera view as the camera zooms and moves.

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "modes/weeklyboss/WeeklyBossTowerDay.h"

namespace quorbit {

class WeeklyBossArenaBackdrop {
public:
    // Each sprite side counts as at least this many world units, so a degenerate sprite scales finitely.
    static constexpr float MinimumSpriteSide = 0.01f;

    WeeklyBossArenaBackdrop() = default;
    // The template's renderer (none when missing) and its weekday backgrounds, Monday first.
    WeeklyBossArenaBackdrop(engine::SpriteRenderer* renderer, std::vector<engine::SpriteHandle> dayBackgrounds);

    // Gives the renderer the day's background, enables it and synchronises. Throws std::logic_error
    // "[WeeklyBoss] PF_WeeklyBossDebugArena is missing its background renderer." without a renderer,
    // GameDataError "[WeeklyBoss] Exactly seven weekday backgrounds must be assigned." for another count,
    // std::out_of_range "day" for a day outside the week, and std::logic_error "[WeeklyBoss] Missing
    // background for <day name>." when the day has none.
    void Apply(WeeklyBossTowerDay day, const engine::Camera* camera);
    // Places the backdrop at the camera's x and y (z 0), unrotated, scaled uniformly in x and y just enough
    // to cover the camera's view at z 0. Nothing without the renderer, its sprite or the camera.
    void Synchronize(const engine::Camera* camera);
    void Disable();

private:
    engine::Ref<engine::SpriteRenderer> renderer_;
    std::vector<engine::SpriteHandle> dayBackgrounds_;
};

}  // namespace quorbit
