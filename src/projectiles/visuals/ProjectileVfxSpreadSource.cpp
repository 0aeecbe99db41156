// The spread pellet's look taken from its effect template: the template's projectile sprite renderer gives
// the pellet's material, mirroring and placement, and its first particle renderer with materials gives the
// batch's particle and ribbon materials, all graded for the weapon.

#include <functional>
#include <string>

#include "core/resources/MaterialLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"
#include "projectiles/visuals/ProjectileVfx.h"
#include "projectiles/visuals/ProjectileVfxMaterials.h"
#include "projectiles/visuals/ProjectileVfxRules.h"

namespace quorbit {
namespace {

namespace Utility = ProjectileExternalVfxUtility;

// Points into the template's own tree, so it is valid just while the template is alive. A null
// node means no match.
struct Found {
    const engine::TemplateNode* node = nullptr;
    const nlohmann::json* fields = nullptr;
};

// The first node, depth-first, with a component of the type whose fields pass the test.
Found FirstWith(const engine::TemplateNode& node, std::string_view type,
                const std::function<bool(const engine::TemplateNode&, const nlohmann::json&)>& test) {
    // A node's own components are tested before its children, so a match on a parent wins over one
    // further down.
    for (const engine::TemplateComponent& component : node.components)
        if (component.type && component.type->name == type && test(node, component.fields))
            return {&node, &component.fields};
    for (const engine::TemplateNode& child : node.children)
        if (Found found = FirstWith(child, type, test); found.node) return found;
    return {};
}

// Null when the list is missing or not an array, the index is past its end, or the entry is not a
// string. A list of one path thus gives null for index 1.
std::shared_ptr<const engine::Material> MaterialAt(const nlohmann::json& fields, std::size_t index) {
    const auto materials = fields.find("materials");
    if (materials == fields.end() || !materials->is_array() || index >= materials->size()) return nullptr;
    const nlohmann::json& path = (*materials)[index];
    return path.is_string() ? ResourceManager::GetShared<engine::Material>(path.get<std::string>()) : nullptr;
}

bool HasMaterials(const nlohmann::json& fields) {
    const auto materials = fields.find("materials");
    return materials != fields.end() && materials->is_array() && !materials->empty();
}

}  // namespace

// The result carries its path and grade even when nothing is found, so the caller's cache
// remembers a failed lookup too and does not repeat it for the next pellet.
ProjectileVfx::SpreadSource ProjectileVfx::ResolveSpreadSource(const std::string& path, WeaponGrade grade) {
    SpreadSource resolved{.path = path, .grade = grade};
    // Held until the end of the function, because the Found values below point into this template.
    const std::shared_ptr<const engine::Template> source = Utility::Template(path);
    if (!source) return resolved;
    const engine::TemplateNode& root = source->Root();
    // A renderer on a node named Projectile is preferred; failing that, the first sprite renderer
    // in the tree is taken.
    Found sprite = FirstWith(root, "SpriteRenderer",
                             [](const engine::TemplateNode& node, const nlohmann::json&) { return node.name == "Projectile"; });
    if (!sprite.node) sprite = FirstWith(root, "SpriteRenderer", [](const auto&, const auto&) { return true; });
    if (!sprite.node) return resolved;

    resolved.found = true;
    if (const Found particles =
            FirstWith(root, "ParticleSystemRenderer", [](const auto&, const nlohmann::json& f) { return HasMaterials(f); });
        particles.node) {
        // Slot 0 of the renderer's list is the particle material and slot 1 the trail material.
        // HasMaterials checks just that the list is not empty, so either slot may still come back
        // null.
        resolved.particleMaterial = Utility::GradeParticleMaterial(MaterialAt(*particles.fields, 0), grade);
        resolved.trailMaterial = Utility::GradeTrailMaterial(MaterialAt(*particles.fields, 1), grade);
    }
    resolved.spriteMaterial = Utility::GradeProjectileMaterial(MaterialAt(*sprite.fields, 0), grade);
    // A template that leaves the flags out counts as not mirrored.
    resolved.flipX = sprite.fields->value("flipX", false);
    resolved.flipY = sprite.fields->value("flipY", false);
    // The node's own local placement; transforms of its parents in the template are not combined
    // in.
    resolved.position = sprite.node->position;
    resolved.rotation = sprite.node->rotation;
    resolved.scale = sprite.node->scale;
    return resolved;
}

void ProjectileVfx::ApplySpreadProjectileSource(engine::SpriteRenderer* target, const ProjectileConfig& config) {
    // A pellet whose template gives nothing must not keep an earlier pellet's materials.
    spreadTrailSourceMaterial_ = spreadParticleSourceMaterial_ = nullptr;
    if (!target || config.ExternalVfxPath.empty()) return;
    // Remembers one template and grade. Pellets of the same weapon reuse it, while a change of
    // path or grade resolves again and replaces it.
    if (spreadSource_.path != config.ExternalVfxPath || spreadSource_.grade != config.WeaponGrade)
        spreadSource_ = ResolveSpreadSource(config.ExternalVfxPath, config.WeaponGrade);
    if (!spreadSource_.found) return;
    spreadParticleSourceMaterial_ = spreadSource_.particleMaterial;
    spreadTrailSourceMaterial_ = spreadSource_.trailMaterial;

    // Templates carry no sprite image here, so the pellet keeps the sprite it has.
    target->SetSharedMaterial(spreadSource_.spriteMaterial ? spreadSource_.spriteMaterial
                                                           : ProjectileVfxMaterials::SpriteMaterial());
    // White leaves the material's colours untinted, replacing the whitened core colour from
    // ApplyStreak.
    target->color = engine::Color::White();
    target->flipX = spreadSource_.flipX;
    target->flipY = spreadSource_.flipY;

    const engine::Vector3 scale = ProjectileVfxRules::ExternalScale(config) * ExternalVfxGlobalScale;
    engine::Transform& transform = target->GetTransform();
    // The offset is scaled along with the size, so the pellet keeps its relative place. With a
    // combined scale of 2 on each axis, an offset of (0.5, 0, 0) becomes (1, 0, 0).
    transform.SetLocalPosition(engine::Vector3::Scale(scale, spreadSource_.position));
    // The configured rotation stands on the left, so it turns the pellet after the template's own
    // rotation; swapping them gives another result when the axes differ.
    transform.SetLocalRotation(Utility::Rotation(config) * spreadSource_.rotation);
    transform.SetLocalScale(engine::Vector3::Scale(scale, spreadSource_.scale));
}

}  // namespace quorbit
