// Graded material copies, one per (source, grade, role, palette) for the whole process.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/data/EnumNames.h"
#include "engine/core/Statics.h"
#include "engine/math/Mathf.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"

namespace quorbit::ProjectileExternalVfxUtility {
namespace {

// The float properties through which shaders choose the faces they cull; 0 draws both.
constexpr std::string_view kCullProperties[] = {"_Cull", "_BUILTIN_CullMode", "_CullMode", "_RenderFace"};

// Role is part of the key because one material can be used by parts of different roles, and each
// needs its own colours.
struct GradeMaterialKey {
    const engine::Material* source;
    WeaponGrade grade;
    VfxColorRole role;
    std::size_t paletteHash;

    auto operator<=>(const GradeMaterialKey&) const = default;
};

struct GradedMaterial {
    // Keeps the source alive, so its address is never reused for another key.
    std::shared_ptr<const engine::Material> source;
    // Handed out to every renderer that asks for the same key, so a change made through one of
    // them shows on all.
    MaterialHandle copy;
};

std::map<GradeMaterialKey, GradedMaterial>& GradeMaterialCache() {
    static std::map<GradeMaterialKey, GradedMaterial> cache;
    return cache;
}

void ResetStatics() { GradeMaterialCache().clear(); }

ENGINE_REGISTER_STATICS(Game, &ResetStatics);

std::string RoleName(VfxColorRole role) {
    switch (role) {
        case VfxColorRole::Core: return "Core";
        case VfxColorRole::Glow: return "Glow";
        case VfxColorRole::Accent: return "Accent";
        default: return "Energy";
    }
}

// The cached copy for the key, else a new one; instancing is decided only by whoever makes it.
MaterialHandle GradedCopy(const std::shared_ptr<const engine::Material>& source, WeaponGrade grade, VfxColorRole role,
                          const WeaponVfxGradePaletteEntry& palette, bool decideInstancing) {
    // The caller's palette is hashed rather than looked up by grade, so the key matches the
    // colours that are really applied.
    const GradeMaterialKey key{source.get(), grade, role, PaletteHash(palette)};
    auto& cache = GradeMaterialCache();
    if (const auto hit = cache.find(key); hit != cache.end()) return hit->second.copy;
    // The source is only read from here on; all changes go to the copy.
    auto copy = std::make_shared<engine::Material>(*source);
    copy->SetName(source->Name() + "_Quorbit_" + EnumName(grade) + "_" + RoleName(role));
    copy->hideFlags = engine::HideFlags::HideAndDontSave;
    // When the flag is off, the copy keeps the setting it was constructed with.
    if (decideInstancing) copy->enableInstancing = SupportsGpuInstancing(copy.get());
    // Effect surfaces are then visible from both sides; a shader with none of these properties is
    // left as it is.
    for (std::string_view property : kCullProperties) SetFloatIfPresent(*copy, property, 0);
    RemapMaterialColors(*copy, *source, role, palette);
    cache.emplace(key, GradedMaterial{source, copy});
    return copy;
}

}  // namespace

MaterialHandle GradeMaterial(const std::shared_ptr<const engine::Material>& source, WeaponGrade grade, VfxColorRole role) {
    // Palette(grade) is read on every call, so a changed palette is picked up at the next request;
    // a null source gives null.
    return source ? GradedCopy(source, grade, role, Palette(grade), true) : nullptr;
}

// This and the three wrappers below differ only in the role they fix, and they share their cached
// copies with direct calls of GradeMaterial for the same role.
MaterialHandle GradeProjectileMaterial(const std::shared_ptr<const engine::Material>& source, WeaponGrade grade) {
    return GradeMaterial(source, grade, VfxColorRole::Energy);
}

MaterialHandle GradeCoreMaterial(const std::shared_ptr<const engine::Material>& source, WeaponGrade grade) {
    return GradeMaterial(source, grade, VfxColorRole::Core);
}

MaterialHandle GradeTrailMaterial(const std::shared_ptr<const engine::Material>& source, WeaponGrade grade) {
    return GradeMaterial(source, grade, VfxColorRole::Glow);
}

MaterialHandle GradeParticleMaterial(const std::shared_ptr<const engine::Material>& source, WeaponGrade grade) {
    return GradeMaterial(source, grade, VfxColorRole::Accent);
}

// Grades from the list passed in, not from the renderer's current materials. Those may already be
// graded copies, and grading them again would recolour the result of the last grade.
void ApplyGradeMaterials(engine::Renderer& renderer, const std::vector<std::shared_ptr<engine::Material>>& materials,
                         WeaponGrade grade, const WeaponVfxGradePaletteEntry& palette) {
    // An empty list leaves the renderer with the materials it has.
    if (materials.empty()) return;
    std::vector<std::shared_ptr<engine::Material>> graded;
    graded.reserve(materials.size());
    for (const auto& material : materials) {
        if (!material) {
            // An empty slot stays empty but keeps its place, so the materials after it do not move
            // to another index.
            graded.push_back(nullptr);
            continue;
        }
        // The role is chosen per slot, so one renderer can mix roles when its material names
        // differ.
        const VfxColorRole role = Role(renderer.GetGameObject().Name(), material->Name());
        graded.push_back(GradedCopy(material, grade, role, palette, false));
    }
    renderer.sharedMaterials = std::move(graded);
}

// Works in two passes, since a colour's heat depends on the dimmest and brightest of all lit
// colours. Black properties are left out of both passes: they stay black and do not stretch the
// range.
void RemapMaterialColors(engine::Material& target, const engine::Material& source, VfxColorRole role,
                         const WeaponVfxGradePaletteEntry& palette) {
    if (!source.GetShader()) return;
    std::vector<std::pair<std::string_view, engine::Color>> lit;
    float dimmest = 0, brightest = 0;
    for (const auto& [property, color] : source.Colors()) {
        if (!source.HasProperty(property)) continue;
        const float brightness = MaxRgb(color);
        if (brightness <= 0.0001f) continue;
        // The first lit colour sets both ends; otherwise the starting 0 would always win as the
        // dimmest.
        dimmest = lit.empty() ? brightness : std::min(dimmest, brightness);
        brightest = lit.empty() ? brightness : std::max(brightest, brightness);
        lit.emplace_back(property, color);
    }
    const float range = brightest - dimmest;
    for (const auto& [property, color] : lit) {
        // Lit brightnesses of 0.5, 1 and 2 get heats 0, 0.33 and 1, so the brightest property
        // moves furthest towards Core. With one lit colour or nearly equal ones the range is too
        // small to divide by, and a fixed heat is used.
        const float heat = range > 0.001f ? engine::Mathf::Clamp01((MaxRgb(color) - dimmest) / range) : 0.35f;
        target.SetColor(property, Remap(color, role, palette, heat));
    }
}

// Decided by the shader's name alone: anything under "Shader Graphs/" is refused, as is a material
// that is null or has no shader.
bool SupportsGpuInstancing(const engine::Material* material) {
    if (!material || !material->GetShader()) return false;
    return !material->GetShader()->Name().starts_with("Shader Graphs/");
}

// The check comes first because shaders differ in which of these properties they declare.
void SetFloatIfPresent(engine::Material& material, std::string_view property, float value) {
    if (material.HasProperty(property)) material.SetFloat(property, value);
}

}  // namespace quorbit::ProjectileExternalVfxUtility
