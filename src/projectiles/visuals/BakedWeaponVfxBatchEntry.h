#pragma once
// One baked effect in play: the clip, where it follows its owner, how it is turned and scaled, the grade
// it is coloured for and how far it has played.

#include <string>

#include "core/data/WeaponGrade.h"
#include "core/resources/AssetLoader.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "projectiles/ProjectileConfig.h"
#include "projectiles/visuals/BakedWeaponVfxClip.h"

namespace quorbit {

class BakedWeaponVfxBatchEntry {
public:
    // The effect at time 0, scaled by the configuration (see ScaleFor).
    BakedWeaponVfxBatchEntry(engine::Component& owner, engine::GameObject& source, Asset<BakedWeaponVfxClip> clip,
                             const ProjectileConfig& config);

    // The clip's local space scaled as a live template would be (8 times the effect scale), a burst's
    // widest glow reaching its world radius, a muzzle flash at least half as wide as its size.
    static engine::Vector3 ScaleFor(const BakedWeaponVfxClip& clip, const ProjectileConfig& config);

    // The owner is live (active and enabled) and its source exists.
    bool Valid() const;
    // Glow and Accent draws always; the others until the body is hidden.
    bool ShouldDraw(BakedWeaponVfxColorRole role) const;
    void HideProjectileBody() { bodyHidden_ = true; }
    // The source's local-to-world matrix after the entry's own rotation and scale.
    engine::Matrix4x4 Matrix() const;

    const engine::Component* Owner() const { return owner_.Get(); }
    const BakedWeaponVfxClip& Clip() const { return *clip_; }
    const Asset<BakedWeaponVfxClip>& ClipAsset() const { return clip_; }
    WeaponGrade Grade() const { return grade_; }
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    int SortingOrder() const { return sortingOrder_; }
    float Elapsed() const { return elapsed_; }
    void Advance(float seconds) { elapsed_ += seconds; }

private:
    engine::Ref<engine::Component> owner_;
    engine::ObjectHandle source_;
    Asset<BakedWeaponVfxClip> clip_;
    WeaponGrade grade_;
    engine::Quaternion rotation_;
    engine::Vector3 scale_;
    std::string sortingLayerName_;
    int sortingOrder_;
    bool bodyHidden_ = false;
    float elapsed_ = 0;
};

}  // namespace quorbit
