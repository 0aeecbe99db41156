/*
 * Works out where boss and camera belong in a boss fight and offers the lookups the other boss
 * code builds on. PrepareBossContentCombatLayout computes the view the fight will have, turns the
 * gameplay band into world heights, fits the boss into it with a margin for its size, and starts
 * the strafe from that point. It does not move the camera itself. The entrance takes the boss's
 * position at its own start as the landing point, so a layout done before it decides where the
 * boss lands.
 */
#include <algorithm>

#include "actors/ICombatActorController.h"
#include "actors/PlayerModel.h"
#include "engine/scene/Transform.h"
#include "presentation/TargetView.h"
#include "stage/StageField.h"
#include "stage/StageGameplayBand.h"
#include "stage/boss/BossContent.h"
#include "stage/spawning/StageTargetServices.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

// Needs Min <= Max, as std::clamp is undefined otherwise; the layout tests this before calling.
float BossAxisBounds::Clamp(float value) const { return std::clamp(value, Min, Max); }

BossContent::BossContent(StageField& field, engine::Random& random) : field_(field), random_(random) {}

bool BossContent::ShouldPlayBossContentIntro() const {
    return field_.Type == ContentType::Boss && StageTargetServices::Current().UsesBossChase(field_.Type);
}

PlayerModel* BossContent::Player() const {
    ICombatActorController* actors = field_.Actors();
    return actors ? actors->Player() : nullptr;
}

engine::Camera* BossContent::OrthographicCamera() const {
    engine::Camera* camera = field_.MainCamera();
    return camera && camera->orthographic ? camera : nullptr;
}

TargetModel* BossContent::BossContentTargetForLayout() const {
    for (const auto& target : field_.Targets().Targets()) {
        if (target->IsBoss() && !target->IsBroken()) return target.get();
    }
    return nullptr;
}

// A boss without a view is passed over. Both outputs are set on success and both null on failure,
// whatever they held before.
bool BossContent::TryGetBossContentView(TargetModel*& boss, TargetView*& view) const {
    const TargetFieldCore& targets = field_.Targets();
    for (const auto& target : targets.Targets()) {
        if (target->IsBoss() && !target->IsBroken() && targets.TryGetView(target.get(), view)) {
            boss = target.get();
            return true;
        }
    }
    boss = nullptr;
    view = nullptr;
    return false;
}

float BossContent::EffectiveBossTargetSize() const {
    return StageFieldTuning::BossTargetSize() * (field_.Type == ContentType::Boss ? 2.0f : 1.0f);
}

// Half sizes, the largest of the tuned size, the hit radius and the drawn bounds. With a base of
// 1.5, a hit radius of 2 and drawn extents of (2.4, 1.8) the result is (2.4, 2).
engine::Vector2 BossContent::BossContentVisualExtents() const {
    const float base = EffectiveBossTargetSize() * 0.5f;
    const TargetModel* boss = BossContentTargetForLayout();
    if (!boss) return {base, base};
    const float half = std::max(base, boss->HitRadius());
    TargetView* view = nullptr;
    if (field_.Targets().TryGetView(boss, view) && view->Renderer()) {
        const engine::Vector3 drawn = view->Renderer()->WorldBounds().extents;
        return {std::max(half, drawn.x), std::max(half, drawn.y)};
    }
    return {half, half};
}

// Puts the player at the tuned viewport height. The camera size is half the view's height, so at a
// viewport height of 0.25 and a size of 10 the centre lies 5 above the player: 5 up from the
// bottom of a view 20 high.
engine::Vector3 BossContent::BossPlayerCameraPosition(const engine::Camera& camera, float cameraSize) const {
    const PlayerModel* player = Player();
    const engine::Vector3 at = player ? player->Position : engine::Vector3{};
    const float z = camera.GetTransform().Position().z;
    return {at.x, at.y + (1 - 2 * StageFieldTuning::AirShooterPlayerViewportY()) * cameraSize, z};
}

void BossContent::PrepareBossContentCombatLayout() {
    const PlayerModel* player = Player();
    const engine::Camera* camera = OrthographicCamera();
    TargetModel* boss = BossContentTargetForLayout();
    if (field_.Type != ContentType::Boss || !player || !camera || !boss) return;

    // The layout frames the combat zoom that the intro ends at.
    const float size = StageFieldTuning::BossCombatZoomScale() *
                       std::max(StageFieldTuning::CameraSize(), camera->orthographicSize);
    const engine::Vector3 centre = BossPlayerCameraPosition(*camera, size);
    // Viewport 0 is the view's bottom edge, 0.5 its centre and 1 its top: one size below, at and
    // above the centre.
    const auto worldY = [&](float viewportY) { return centre.y + size * (viewportY - 0.5f) * 2; };
    const float bottomViewport = StageGameplayBand::InvasionGameplayBottomViewportY();
    const float topViewport = StageGameplayBand::MilkyWayGameplayTopViewportY();
    const float bottom = worldY(bottomViewport);
    const float top = worldY(topViewport);
    const engine::Vector2 extents = BossContentVisualExtents();
    const float padding = StageFieldTuning::AirShooterScreenPadding();

    const float marginY = padding + std::max(extents.y, boss->HitRadius());
    const BossAxisBounds rangeY{std::min(bottom, top) + marginY, std::max(bottom, top) - marginY};
    // The band's middle stands when the boss with its margins is taller than the band and the
    // range is empty.
    float y = (bottom + top) * 0.5f;
    if (rangeY.Min <= rangeY.Max) {
        const float playerViewport = StageFieldTuning::AirShooterPlayerViewportY();
        // LayoutTopShare is the part of the way from the player's height to the band's top; the
        // clamp then keeps the whole boss inside the band.
        y = rangeY.Clamp(worldY(playerViewport + (topViewport - playerViewport) * LayoutTopShare));
    }

    const float halfWidth = size * std::max(camera->Aspect(), 0.01f);
    const float marginX = padding + std::max(extents.x, boss->HitRadius());
    // A boss wider than the view keeps the lower bound: right of the player by the excess.
    const float x = std::max(centre.x - halfWidth + marginX, std::min(player->Position.x, centre.x + halfWidth - marginX));

    boss->SetPosition({x, y, boss->Position().z});
    boss->ClearVisualPosition();
    StartStrafeAt({x, y, 0});
    // The backdrop stands still while the boss is fought.
    field_.SetBackdropWorldMotion(0, 0);
    // The boss has just moved, so the grid is built again from its new position.
    field_.AirShooterTargets().RebuildGrid();
}

// Replaces the whole state: fields not named here fall back to their defaults, whereas
// FinishBossIntro changes the two targets alone.
void BossContent::StartStrafeAt(engine::Vector3 position) {
    strafe_ = {.TargetX = position.x, .TargetY = position.y};
}

// Sets the strafe from the field's start and layout, without needing a boss or moving one.
void BossContent::ResetBossChaseMotion() {
    const engine::Vector3 start = field_.StartPosition();
    StartStrafeAt({start.x, start.y + field_.LayoutConfig().TargetFirstInset, 0});
}

}  // namespace quorbit
