#pragma once
// The merged meshes of every baked effect clip in play. A projectile visual that plays a baked clip
// registers here instead of owning renderers; once per frame, after the frame's updates, every effect
// advances, and each draw of its frame, recoloured for the weapon's grade, is placed in world space into one
// mesh per graded material, sorting layer and sorting order.

#include <memory>

#include "core/data/WeaponGrade.h"
#include "core/resources/AssetLoader.h"
#include "engine/ui/Material.h"
#include "projectiles/ProjectileConfig.h"
#include "projectiles/visuals/BakedWeaponVfxClip.h"
#include "projectiles/visuals/BakedWeaponVfxMeshGeometry.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace quorbit {

class BakedWeaponVfxBatch {
public:
    BakedWeaponVfxBatch() = delete;

    // Plays the clip from time 0 for the owner at the source, replacing the owner's earlier effect; ignored
    // without an owner, a source or a clip with frames.
    static void Register(engine::Component* owner, engine::GameObject* source, Asset<BakedWeaponVfxClip> clip,
                         const ProjectileConfig& config);
    // Stops the owner's effects; what is drawn vanishes until the next pass.
    static void Unregister(const engine::Component* owner);
    // From now on the owner's latest effect draws only its Glow and Accent parts.
    static void HideProjectileBody(const engine::Component* owner);
    // Forgets every effect and the cached geometry, radii and graded materials, when a field is cleared; the
    // groups stay.
    static void Clear();
    // Empties every group's mesh and switches its renderer off; unless forced, only when the last pass drew.
    static void ClearRenderedMeshes(bool force);
    // One pass: every effect advanced by the frame's scaled step times the effect speed (at least 0.01).
    static void Render(float playbackSpeed);

    // Clip-local units, cached per clip: the largest reach of any draw's box from the origin along x or y
    // (at least 0.01), and that of the Glow draws only (the whole clip's when they reach no further than
    // 0.01).
    static float ClipVisualRadius(const BakedWeaponVfxClip& clip);
    static float ClipPeakGlowRadius(const BakedWeaponVfxClip& clip);
    // The draw's material recoloured for the grade by its colour role; none when it has none.
    static std::shared_ptr<engine::Material> GradeMaterial(const BakedWeaponVfxDraw& draw, WeaponGrade grade);
    // The cached arrays of the pair, read at the first request.
    static const BakedWeaponVfxMeshGeometry& Geometry(const std::shared_ptr<const engine::Mesh>& mesh, int subMesh);

    // Forgets everything and destroys the groups; at start-up and in tests.
    static void ResetStatics();
};

}  // namespace quorbit
