/*
 * Fits one sprite renderer over the camera's view. Apply checks its inputs, picks the weekday's
 * sprite, enables the renderer and calls Synchronize. Synchronize has to be called again whenever
 * the camera moves or zooms, because nothing here follows the camera by itself.
 */
#include "modes/weeklyboss/WeeklyBossArenaBackdrop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/data/EnumNames.h"
#include "core/data/GameDataRequirements.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "modes/weeklyboss/WeeklyBossVisualCatalog.h"
#include "world/camera/StageCameraView.h"

namespace quorbit {

namespace {

constexpr std::size_t WeekdayCount = 7;

}  // namespace

WeeklyBossArenaBackdrop::WeeklyBossArenaBackdrop(engine::SpriteRenderer* renderer,
                                                 std::vector<engine::SpriteHandle> dayBackgrounds)
    : renderer_(renderer), dayBackgrounds_(std::move(dayBackgrounds)) {}

void WeeklyBossArenaBackdrop::Apply(WeeklyBossTowerDay day, const engine::Camera* camera) {
    // Every check comes before the renderer is changed, so a throw leaves the previous background
    // as it was.
    if (!renderer_)
        throw std::logic_error("[WeeklyBoss] PF_WeeklyBossDebugArena is missing its background renderer.");
    if (dayBackgrounds_.size() != WeekdayCount)
        throw GameDataError("[WeeklyBoss] Exactly seven weekday backgrounds must be assigned.");
    WeeklyBossVisualCatalog::Validate(day);
    // Days count from 1: day 1 reads index 0 and day 7 index 6, which is why Validate has to run
    // first.
    const engine::SpriteHandle& background = dayBackgrounds_[static_cast<std::size_t>(day) - 1];
    if (!background)
        throw std::logic_error(engine::Format("[WeeklyBoss] Missing background for {0}.", EnumName(day)));
    renderer_->sprite = background;
    renderer_->SetEnabled(true);
    Synchronize(camera);
}

void WeeklyBossArenaBackdrop::Synchronize(const engine::Camera* camera) {
    if (!renderer_ || !renderer_->sprite || camera == nullptr) return;
    const engine::Vector2 view = StageCameraView::HalfExtents(camera, 0) * 2;
    const engine::Vector2 sprite = renderer_->sprite->UnitSize();
    // The larger ratio covers both axes. A 16 by 9 view over a 4 by 3 sprite gives max(4, 3) = 4,
    // so the sprite grows to 16 by 12.
    const float scale = std::max(view.x / std::max(sprite.x, MinimumSpriteSide),
                                 view.y / std::max(sprite.y, MinimumSpriteSide));
    engine::Transform& transform = renderer_->GetTransform();
    const engine::Vector3 centre = camera->GetTransform().Position();
    transform.SetPosition({centre.x, centre.y, 0});
    transform.SetRotation(engine::Quaternion::Identity());
    transform.SetLocalScale({scale, scale, transform.LocalScale().z});
}

void WeeklyBossArenaBackdrop::Disable() {
    if (renderer_) renderer_->SetEnabled(false);
}

}  // namespace quorbit
