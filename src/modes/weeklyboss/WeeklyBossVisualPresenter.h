#pragma once
// Draws one weekly boss battle with the day's sprite: fitted to the footprint, kept on the battle's hit
// shape as it moves, spun on the rotating days (Monday and Saturday), and posed by the intro. On Friday the
// boss is three loose parts, each drawn by its own renderer (renderer i draws part i, fitted to one cell);
// on the other days one body renderer covers the footprint's bounds. The renderers belong to the arena;
// one that is gone is passed over.

#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "modes/weeklyboss/WeeklyBossIntroPose.h"

namespace quorbit {

class WeeklyBossBattleRuntime;

class WeeklyBossVisualPresenter {
public:
    // Gives the renderers the day's sprite, switches them on, fits them, remembers the fitted scales and
    // synchronises. Throws std::invalid_argument for a missing body on a day that is not split ("body"; the
    // body is ignored on Friday), and on Friday for fewer split renderers than parts ("Weekly boss {0}
    // requires {1} pre-authored split renderers.") or a missing one among them ("Split renderer {0} is
    // missing."); std::logic_error "Weekly boss sprite '<name>' has invalid bounds." for a sprite without
    // positive size; the catalogue's errors pass through. The battle must outlive the presenter.
    WeeklyBossVisualPresenter(const WeeklyBossBattleRuntime& battle, engine::SpriteRenderer* body,
                              std::span<engine::SpriteRenderer* const> splitParts, float rotationDegreesPerSecond);

    // Turns by the speed on rotating days when deltaTime (seconds) > 0, wrapping into [0, 360), then
    // synchronises.
    void Tick(float deltaTime);
    // Split: each part's renderer on its part's current centre, unrotated. Otherwise the body on the centre
    // of the hit shape's layout bounds, turned by the degrees about z. Depths stay.
    void Synchronize(float rotationDegrees);
    // Synchronises, then takes the pose's alpha (clamped to [0, 1]) and scale (negative components as 0)
    // times the fitted scales, moves by its offset and turns further by its rotation.
    void ApplyIntroPose(const WeeklyBossIntroPose& pose);
    // Synchronises; every renderer opaque at its fitted scale.
    void CompleteIntro();
    void SetVisible(bool visible);
    // The part count when split, else 1.
    int ActiveRendererCount() const { return static_cast<int>(renderers_.size()); }

private:
    const WeeklyBossBattleRuntime& battle_;
    // The body, or the split parts in part order.
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers_;
    bool split_;
    bool rotate_;
    float rotationDegreesPerSecond_;
    // Local scales right after fitting, one per renderer: every intro pose scales them.
    std::vector<engine::Vector3> authoredScales_;
    // Degrees, in [0, 360).
    float rotation_ = 0;
};

}  // namespace quorbit
