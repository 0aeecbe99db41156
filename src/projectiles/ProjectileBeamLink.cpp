/*
 * Draws one beam as sprites laid over each other between two points, and owns the clock that
 * shapes it. Configure finds the parts, restarts the clock and sets the colours. SetEndpoints and
 * TickActive both end in DrawCurrent, which derives width and alpha from the clock and places the
 * sprites. Configure leaves the endpoints alone, so SetEndpoints has to run before the first
 * TickActive. BeginFade stops the clock and leaves the layers' alpha to TickFade. Sprites that are
 * moved are marked for the pool item.
 */
#include "projectiles/ProjectileBeamLink.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/scene/TransformFinder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "presentation/InGamePoolItem.h"
#include "presentation/ThemeDatabase.h"
#include "presentation/WeaponVfxTuning.h"

namespace quorbit {
namespace {

WeaponVfxGradePaletteEntry GradePalette(WeaponGrade grade) {
    const WeaponVfxTuning* tuning = ThemeDatabase::WeaponVfxTuning();
    return tuning ? tuning->Palette(grade) : WeaponVfxGradePaletteEntry::Default(grade);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ProjectileBeamLink, "ProjectileBeamLink");

void ProjectileBeamLink::Configure(const ProjectileConfig& config) {
    // Has to come before the colours: the first lookup copies the renderers' own colours into
    // baseColors_ and would overwrite the palette if it ran later.
    EnsureCache();
    fading_ = false;
    fadeElapsed_ = activeElapsed_ = 0;
    enabled_ = config.ContinuousBeam;
    telegraphTime_ = std::max(0.0f, config.BeamTelegraphTime);
    // Expand and collapse are divisors in WidthFactor, so they are kept above 0. Telegraph and
    // hold may be 0, which skips that phase.
    expandTime_ = std::max(0.01f, config.BeamExpandTime);
    holdTime_ = std::max(0.0f, config.BeamHoldTime);
    collapseTime_ = std::max(0.01f, config.BeamCollapseTime);
    fullWidth_ = std::max(0.01f, config.BeamFullWidth > 0 ? config.BeamFullWidth : 0.72f);

    const WeaponVfxGradePaletteEntry palette = GradePalette(config.WeaponGrade);
    SetBaseColor(OuterGlow, palette.Glow.WithAlpha(0.58f));
    SetBaseColor(MainBeam, palette.Energy.WithAlpha(0.92f));
    SetBaseColor(WhiteCore, palette.Core.WithAlpha(0.96f));
    if (engine::SpriteRenderer* stretched = stretchedProjectile_.Get())
        stretched->color = palette.Energy.WithAlpha(0.68f);
    SetVisible(enabled_);
}

void ProjectileBeamLink::SetEndpoints(engine::Vector3 origin, engine::Vector3 head) {
    if (!enabled_) return;
    origin_ = origin;
    head_ = head;
    DrawCurrent();
}

void ProjectileBeamLink::TickActive(float dt) {
    if (!enabled_ || fading_) return;
    activeElapsed_ += dt;
    DrawCurrent();
}

float ProjectileBeamLink::WidthFactor() const {
    const float t = activeElapsed_;
    const float T = telegraphTime_, E = expandTime_, H = holdTime_, C = collapseTime_;
    if (t < T) return (std::sin(48 * t) * 0.18f + 0.82f) * 0.055f;
    if (t < T + E) {
        const float u = engine::Mathf::Clamp01((t - T) / E);
        // A cubic ease-out from the telegraph's 0.055 up to 1.08: halfway, at u = 0.5, it is 0.055
        // + 0.875 * 1.025, about 0.95.
        return 0.055f + (1 - (1 - u) * (1 - u) * (1 - u)) * 1.025f;
    }
    if (t < T + E + H) return 1.08f - 0.08f * engine::Mathf::Clamp01((t - T - E) / std::max(0.01f, H));
    const float u = engine::Mathf::Clamp01((t - T - E - H) / C);
    return 1 - u * u;
}

float ProjectileBeamLink::FlickerAlpha() const {
    const float collapseStart = telegraphTime_ + expandTime_ + holdTime_;
    if (activeElapsed_ < collapseStart) return 1;
    // Each state lasts 1/30 second: 0.02 s into the collapse floors to 0 and gives full alpha,
    // 0.05 s floors to 1 and gives 0.22.
    const auto blink = static_cast<long>(std::floor((activeElapsed_ - collapseStart) * 30));
    return blink % 2 != 0 ? 0.22f : 1.0f;
}

void ProjectileBeamLink::BeginFade() {
    if (!enabled_) return;
    fadeElapsed_ = 0;
    fading_ = true;
}

void ProjectileBeamLink::TickFade(float dt) {
    if (!fading_) return;
    fadeElapsed_ += dt;
    const float alpha = 1 - std::min(1.0f, fadeElapsed_ / FadeDuration);
    ApplyAlpha(alpha);
    if (alpha <= 0) SetVisible(false);
}

void ProjectileBeamLink::ResetVisual() {
    enabled_ = fading_ = false;
    // Hides the parts before the flag is dropped below. A restored part may be active again, and a
    // hidden_ left true would make the next hide skip it.
    SetVisible(false);
    // The release puts back the authored state of every part marked since the spawn.
    if (std::exchange(marked_, false)) hidden_ = false;
}

// A beam that stays hidden is not walked again: a shot that never shows one leaves its parts cold.
void ProjectileBeamLink::SetVisible(bool visible) {
    EnsureCache();
    if (!visible && hidden_) return;
    // A hidden part's node goes inactive too, so the pool's activation and deactivation walks skip it.
    const auto show = [visible](engine::SpriteRenderer* part) {
        if (!part) return;
        part->SetEnabled(visible);
        if (engine::GameObject& node = part->GetGameObject(); node.ActiveSelf() != visible) node.SetActive(visible);
    };
    for (const auto& layer : layers_) show(layer.Get());
    show(stretchedProjectile_.Get());
    if (engine::GameObject* node = stretchedProjectileVfx_.Get(); node && node->ActiveSelf()) {
        node->SetActive(false);
        Touch(*node);
    }
    hidden_ = !visible;
}

void ProjectileBeamLink::EnsureCache() {
    if (std::exchange(cached_, true)) return;
    const engine::GameObject* self = &GetGameObject();
    layers_[OuterGlow] = TransformFinder::TryComponent<engine::SpriteRenderer>(self, OuterGlowName);
    layers_[MainBeam] = TransformFinder::TryComponent<engine::SpriteRenderer>(self, MainBeamName);
    layers_[WhiteCore] = TransformFinder::TryComponent<engine::SpriteRenderer>(self, WhiteCoreName);
    for (int i = 0; i < LayerCount; ++i)
        if (const engine::SpriteRenderer* renderer = layers_[i].Get()) baseColors_[i] = renderer->color;
    stretchedProjectile_ = TransformFinder::TryComponent<engine::SpriteRenderer>(self, StretchedProjectileName);
    stretchedProjectileVfx_ = TransformFinder::TryChild(self, StretchedProjectileVfxName);
    poolItem_ = GetGameObject().GetComponent<InGamePoolItem>();
}

void ProjectileBeamLink::Touch(const engine::GameObject& node) {
    // Without a pool item nothing restores the parts, so marked_ stays false and ResetVisual
    // leaves hidden_ standing.
    if (InGamePoolItem* item = poolItem_.Get()) {
        item->Touch(node);
        marked_ = true;
    }
}

void ProjectileBeamLink::DrawCurrent() {
    const float length = (head_ - origin_).Magnitude();
    // Endpoints this close give no usable direction. The beam stays enabled and shows again at the
    // next redraw with enough length.
    if (length <= 0.015f) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    // The sprites are stretched along their local y axis, which points at 90 degrees unrotated: a
    // beam to the right has an atan2 of 0 and turns by -90.
    const float angle = std::atan2(head_.y - origin_.y, head_.x - origin_.x) * engine::Mathf::kRad2Deg - 90;
    const float width = WidthFactor() * fullWidth_;
    ApplyAlpha(FlickerAlpha());
    const engine::Vector3 middle = (origin_ + head_) / 2;
    Place(layers_[OuterGlow].Get(), middle, angle, length, width);
    Place(layers_[MainBeam].Get(), middle, angle, length, width * 0.96f);
    Place(stretchedProjectile_.Get(), middle, angle, length * 1.02f, width * 0.82f);
    Place(layers_[WhiteCore].Get(), middle, angle, length, width * 0.74f);
}

void ProjectileBeamLink::ApplyAlpha(float multiplier) {
    // Starts from the stored base colour, not the renderer's current one, so repeated calls do not
    // compound: a glow alpha of 0.58 at 0.22 stays about 0.13.
    for (int i = 0; i < LayerCount; ++i)
        if (engine::SpriteRenderer* renderer = layers_[i].Get())
            renderer->color = baseColors_[i].WithAlpha(baseColors_[i].a * multiplier);
}

void ProjectileBeamLink::SetBaseColor(int layer, engine::Color color) {
    baseColors_[layer] = color;
    if (engine::SpriteRenderer* renderer = layers_[layer].Get()) renderer->color = color;
}

void ProjectileBeamLink::Place(engine::SpriteRenderer* layer, engine::Vector3 middle, float angle, float length,
                               float width) {
    if (!layer || !layer->sprite) return;
    const engine::Vector2 size = layer->sprite->UnitSize();
    Touch(layer->GetGameObject());
    engine::Transform& transform = layer->GetTransform();
    transform.SetPosition(middle);
    transform.SetRotation(engine::Quaternion::Euler(0, 0, angle));
    // Dividing by the sprite's unit size turns a wanted extent into a scale: length 5 over a
    // height of 2 gives 2.5. The floors keep a sprite without extent from dividing by 0.
    transform.SetLocalScale({width / std::max(0.001f, size.x), length / std::max(0.001f, size.y), 1});
}

}  // namespace quorbit
