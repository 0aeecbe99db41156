/*
 * Draws the boss of a battle with scene renderers handed in from outside, either one body or one
 * renderer per part of the hit shape. The constructor picks the mode from the day's rules, fits
 * the sprite and records the fitted scales. From then on Synchronize copies position and rotation
 * from the battle's hit shape, and Tick, ApplyIntroPose and CompleteIntro all go through it.
 * Rotation changes the picture only and is never written back to the battle.
 */
#include "modes/weeklyboss/WeeklyBossVisualPresenter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/data/EnumNames.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "modes/weeklyboss/WeeklyBossBattleRuntime.h"
#include "modes/weeklyboss/WeeklyBossRules.h"
#include "modes/weeklyboss/WeeklyBossVisualCatalog.h"
#include "world/combat/CellMaskCombatHitShape.h"

namespace quorbit {

using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

namespace {

// Floor for the divisor below, so a parent scaled to zero gives a large but finite local scale.
constexpr float MinimumParentScale = 0.0001f;

// The largest uniform scale that keeps the renderer's sprite inside the target size, undoing the parent's
// world scale.
void FitPreservingAspect(SpriteRenderer& renderer, Vector2 targetSize) {
    const Vector2 size = renderer.sprite->UnitSize();
    // Written as a negated comparison so that NaN sizes are rejected along with zero and negative
    // ones.
    if (!(size.x > 0) || !(size.y > 0))
        throw std::logic_error("Weekly boss sprite '" + renderer.sprite->name + "' has invalid bounds.");
    // The smaller ratio wins: a 2 × 4 sprite in a 5 × 5 target gets min(2.5, 1.25) = 1.25 and is
    // drawn 2.5 × 5.
    const float scale = std::min(targetSize.x / size.x, targetSize.y / size.y);
    const engine::GameObject* parent = renderer.GetGameObject().Parent();
    const Vector3 parentScale = parent ? parent->GetTransform().LossyScale() : Vector3::One();
    engine::Transform& transform = renderer.GetTransform();
    transform.SetLocalScale({scale / std::max(std::fabs(parentScale.x), MinimumParentScale),
                             scale / std::max(std::fabs(parentScale.y), MinimumParentScale), transform.LocalScale().z});
}

void MoveTo(engine::Transform& transform, Vector2 point) {
    transform.SetPosition({point.x, point.y, transform.Position().z});
}

}  // namespace

WeeklyBossVisualPresenter::WeeklyBossVisualPresenter(const WeeklyBossBattleRuntime& battle, SpriteRenderer* body,
                                                     std::span<SpriteRenderer* const> splitParts,
                                                     float rotationDegreesPerSecond)
    : battle_(battle),
      split_(WeeklyBossRules::DrawnInParts(battle.Day())),
      rotate_(WeeklyBossRules::RotatesVisualOnly(battle.Day())),
      rotationDegreesPerSecond_(rotationDegreesPerSecond) {
    const WeeklyBossTowerDay day = battle.Day();
    const CellMaskCombatHitShape& hitShape = battle.HitShape();
    if (split_) {
        const int parts = hitShape.PartCount();
        // Surplus renderers are accepted and left untouched; only the first ones, one per part,
        // are used.
        if (std::ssize(splitParts) < parts)
            throw std::invalid_argument(
                engine::Format("Weekly boss {0} requires {1} pre-authored split renderers.", EnumName(day), parts));
        for (int i = 0; i < parts; ++i) {
            if (splitParts[i] == nullptr)
                throw std::invalid_argument(engine::Format("Split renderer {0} is missing.", i));
            renderers_.emplace_back(splitParts[i]);
        }
    } else {
        if (body == nullptr) throw std::invalid_argument("body");
        renderers_.emplace_back(body);
    }
    const engine::SpriteHandle sprite = WeeklyBossVisualCatalog::Load(day);
    // A split boss fits each part into one cell, a whole boss into the full layout bounds.
    const Vector2 fitSize = split_ ? hitShape.CellSize() : hitShape.LayoutBounds().Size();
    for (const engine::Ref<SpriteRenderer>& renderer : renderers_) {
        renderer->sprite = sprite;
        renderer->SetEnabled(true);
        FitPreservingAspect(*renderer, fitSize);
        // Must follow the fit, and shares its index with renderers_; the intro scales from this
        // value.
        authoredScales_.push_back(renderer->GetTransform().LocalScale());
    }
    Synchronize(0);
}

void WeeklyBossVisualPresenter::Tick(float deltaTime) {
    if (deltaTime > 0 && rotate_) {
        // fmod keeps the sign of its input, so a negative speed can leave, say, -10, which the
        // next line turns into 350. Wrapping keeps the angle small however long the battle lasts.
        rotation_ = std::fmod(rotation_ + rotationDegreesPerSecond_ * deltaTime, 360.0f);
        if (rotation_ < 0) rotation_ += 360;
    }
    // Runs even when no time has passed or the day does not rotate, because the hit shape may have
    // moved.
    Synchronize(rotation_);
}

void WeeklyBossVisualPresenter::Synchronize(float rotationDegrees) {
    const CellMaskCombatHitShape& hitShape = battle_.HitShape();
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        SpriteRenderer* renderer = renderers_[i].Get();
        // A missing renderer is skipped rather than removed, so index i still names the same cell
        // and the same authored scale.
        if (renderer == nullptr) continue;
        engine::Transform& transform = renderer->GetTransform();
        if (split_) {
            MoveTo(transform, hitShape.CellCenter(static_cast<int>(i)));
            transform.SetLocalRotation(engine::Quaternion::Identity());
        } else {
            MoveTo(transform, hitShape.LayoutBounds().Center());
            transform.SetLocalRotation(engine::Quaternion::Euler(0, 0, rotationDegrees));
        }
    }
}

void WeeklyBossVisualPresenter::ApplyIntroPose(const WeeklyBossIntroPose& pose) {
    // Resets position and rotation first; the offset and turn below are added to the current
    // transform and would pile up with each call otherwise.
    Synchronize(rotation_);
    const float alpha = engine::Mathf::Clamp01(pose.Alpha);
    // Negative scales become 0, so a pose can shrink the boss to nothing but not mirror it.
    const Vector3 scale{std::max(0.0f, pose.Scale.x), std::max(0.0f, pose.Scale.y), 1};
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 0, pose.RotationOffset);
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        SpriteRenderer* renderer = renderers_[i].Get();
        if (renderer == nullptr) continue;
        renderer->color.a = alpha;
        engine::Transform& transform = renderer->GetTransform();
        // Scaled from the authored value, not the current one, so repeated poses do not compound:
        // 0.5 twice is still half size.
        transform.SetLocalScale(Vector3::Scale(authoredScales_[i], scale));
        transform.SetPosition(transform.Position() + Vector3{pose.Offset.x, pose.Offset.y, 0});
        transform.SetLocalRotation(transform.LocalRotation() * turn);
    }
}

void WeeklyBossVisualPresenter::CompleteIntro() {
    // Clears the pose's offset and turn; alpha and scale are restored below because Synchronize
    // does not touch them.
    Synchronize(rotation_);
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        SpriteRenderer* renderer = renderers_[i].Get();
        if (renderer == nullptr) continue;
        renderer->color.a = 1;
        renderer->GetTransform().SetLocalScale(authoredScales_[i]);
    }
}

// Switches the renderers only; the rotation, scale and alpha are kept for when they are shown
// again.
void WeeklyBossVisualPresenter::SetVisible(bool visible) {
    for (const engine::Ref<SpriteRenderer>& renderer : renderers_)
        if (renderer) renderer->SetEnabled(visible);
}

}  // namespace quorbit
