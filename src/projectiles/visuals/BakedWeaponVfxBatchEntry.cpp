/*
 * Settles an effect's rotation, scale, grade and sorting once, from the projectile configuration;
 * afterwards only the elapsed time and the hidden-body flag change. Matrix reads the source's
 * transform at every call, so the effect follows it. It needs a live source, so Valid has to be
 * asked first.
 */
#include "projectiles/visuals/BakedWeaponVfxBatchEntry.h"

#include <algorithm>
#include <utility>

#include "projectiles/visuals/BakedWeaponVfxBatch.h"

namespace quorbit {
namespace {

// The factor a live template gets too, so baked and live effects match in size.
constexpr float TemplateScale = 8;

}  // namespace

// The clip must not be null: the scale is computed from the member clip_, which is declared, and
// so filled, before scale_; the parameter has been moved from by then.
BakedWeaponVfxBatchEntry::BakedWeaponVfxBatchEntry(engine::Component& owner, engine::GameObject& source,
                                                   Asset<BakedWeaponVfxClip> clip, const ProjectileConfig& config)
    : owner_(&owner),
      source_(&source),
      clip_(std::move(clip)),
      grade_(config.WeaponGrade),
      rotation_(engine::Quaternion::Euler(config.ExternalVfxEuler)),
      scale_(ScaleFor(*clip_, config)),
      sortingLayerName_(config.SortingLayerName.empty() ? std::string(ProjectileConfig::VfxSortingLayer)
                                                          : config.SortingLayerName),
      sortingOrder_(config.SortingOrder) {}

engine::Vector3 BakedWeaponVfxBatchEntry::ScaleFor(const BakedWeaponVfxClip& clip, const ProjectileConfig& config) {
    const bool burst = config.Style == ProjectileVisualStyle::Burst;
    // A scale that is not positive counts as 1, and the cap of 1 means it can only shrink a burst.
    const float c = burst ? std::clamp(config.ViewportVisualScale > 0 ? config.ViewportVisualScale : 1.0f, 0.1f, 1.0f)
                          : 1.0f;
    const engine::Vector3 base =
        config.ExternalVfxScale.SqrMagnitude() < 1e-10f ? engine::Vector3::One() : config.ExternalVfxScale;
    engine::Vector3 scale = base * TemplateScale * c;
    if (config.Key.starts_with("Muzzle_")) {
        // With scale 8, clip radius 0.02 and size 1 by 0.6, r is 0.16 and h 0.5, so the scale
        // grows to 25.
        const float r = BakedWeaponVfxBatch::ClipVisualRadius(clip) * std::max({scale.x, scale.y, scale.z});
        const float h = std::max(config.Size.x, config.Size.y) * 0.5f;
        if (r < h) scale = scale * (h / std::max(r, 0.01f));
    } else if (burst && config.ExternalVfxWorldRadius > 0.01f) {
        // Replaces the template scale altogether: world radius 3, glow radius 1.5 and c 0.5 give
        // scale 1.
        scale = engine::Vector3::One() * c * config.ExternalVfxWorldRadius /
                std::max(BakedWeaponVfxBatch::ClipPeakGlowRadius(clip), 0.01f);
    }
    return scale;
}

bool BakedWeaponVfxBatchEntry::Valid() const {
    const engine::Component* owner = owner_.Get();
    return owner && owner->IsActiveAndEnabled() && source_;
}

bool BakedWeaponVfxBatchEntry::ShouldDraw(BakedWeaponVfxColorRole role) const {
    return role == BakedWeaponVfxColorRole::Glow || role == BakedWeaponVfxColorRole::Accent || !bodyHidden_;
}

engine::Matrix4x4 BakedWeaponVfxBatchEntry::Matrix() const {
    // Rotation and scale act in clip space first, then the source places the result.
    return engine::LocalToWorldMatrix(source_->GetTransform()) *
           engine::Matrix4x4::TRS(engine::Vector3::Zero(), rotation_, scale_);
}

}  // namespace quorbit
