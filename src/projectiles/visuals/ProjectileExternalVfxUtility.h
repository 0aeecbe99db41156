#pragma once
// Recolours weapon effects, authored once in one colour scheme, into a weapon grade's palette: materials,
// colour gradients, particle colours and trails keep only the brightness and transparency of the authored
// colours and take their hue from the palette. Graded materials and gradients are made once per (source,
// grade, role, palette) for the whole process and shared, so batches can merge draws by material. It also
// turns a live template instance into a pure visual, rate-limits template sounds, and gives the template
// and its orientation. Absent inputs return none or do nothing, without a message. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/WeaponGrade.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Gradient.h"
#include "engine/render/MinMaxCurve.h"
#include "engine/render/MinMaxGradient.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Material.h"
#include "presentation/WeaponVfxGradePaletteEntry.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit {

class ProjectileExternalVfxColorState;

namespace ProjectileExternalVfxUtility {

// The part of an effect a colour belongs to; the same values as BakedWeaponVfxColorRole.
enum class VfxColorRole : std::int32_t { Energy = 0, Core = 1, Glow = 2, Accent = 3 };

// Two template sounds of one clip start at least this far apart across frames (unscaled seconds).
inline constexpr float MinClipRepeatInterval = 0.035f;
inline constexpr float ProjectileAudioVolumeScale = 0.4f;
inline constexpr int MaxClipStartsPerFrame = 3;

// --- Graded resources. Each returns none for an absent source.
using MaterialHandle = std::shared_ptr<engine::Material>;
// GradeMaterial for the roles Energy, Core, Glow and Accent.
MaterialHandle GradeProjectileMaterial(const std::shared_ptr<const engine::Material>& source, WeaponGrade grade);
MaterialHandle GradeCoreMaterial(const std::shared_ptr<const engine::Material>& source, WeaponGrade grade);
MaterialHandle GradeTrailMaterial(const std::shared_ptr<const engine::Material>& source, WeaponGrade grade);
MaterialHandle GradeParticleMaterial(const std::shared_ptr<const engine::Material>& source, WeaponGrade grade);
// The shared graded copy of the source for the grade's palette: named "{source}_Quorbit_{grade}_{role}", hidden
// and never saved or unloaded, drawing both faces, instanced unless its shader cannot be.
MaterialHandle GradeMaterial(const std::shared_ptr<const engine::Material>& source, WeaponGrade grade, VfxColorRole role);
// The shared copy of a trail gradient remapped for Glow; keyed by the source object.
std::shared_ptr<const engine::Gradient> GradeTrailGradient(const std::shared_ptr<const engine::Gradient>& source,
                                                           WeaponGrade grade);

// --- Live template instances (root: the instance's scene object; none does nothing).
// The template at a resource path through the resource loader, asked once per path (a miss included);
// none for a blank path.
std::shared_ptr<const engine::Template> Template(const std::string& path);
// The instance's local rotation: the configuration's Euler angles, followed by the turn that takes the
// template's forward (+z) to +x and its up (+y) to +z, and a quarter turn about z for the pierce shot.
engine::Quaternion Rotation(const ProjectileConfig& config);
// Scripts and colliders off, bodies still and kinematic, particles scaled by the hierarchy (except at or below
// "EnergyTrails02") and always simulated without collision or trigger, trails cleared and not emitting.
void PrepareVisualOnly(engine::GameObject* root);
// Every sound source, inactive ones included: flat, no Doppler, volume × 0.4, stopped, enabled, not
// playing on start. Empty for no root.
std::vector<engine::AudioSource*> PrepareAudio(engine::GameObject* root);
// Whether a template sound of the clip may start now: at most MaxClipStartsPerFrame in one frame, and not
// within MinClipRepeatInterval of the last accepted start in an earlier frame. False for no clip.
bool CanPlayAudio(const std::optional<engine::AudioClip>& clip);
// Recolours the instance for config.WeaponGrade from its captured authored look (captured on the first
// call), sorts it on config's layer ("VFX" when blank) and order, and scales its trails by
// ExternalTrailLengthMultiplier (1 when not above 0). Grade A then B looks as B alone.
void ApplyRendering(engine::GameObject* root, const ProjectileConfig& config);
// Every renderer under the instance, inactive ones included, on or off.
void EnableRenderers(engine::GameObject* root);
void DisableRenderers(engine::GameObject* root);
// Only the pierce continuation keeps drawing.
void DisableProjectileBodies(engine::GameObject* root);
// Its object is named "Sparks" and it or an ancestor "EnergyTrails02".
bool IsPierceContinuationRenderer(const engine::Renderer& renderer);
bool HasAncestorNamed(const engine::GameObject& node, std::string_view objectName);
// Drops the captured look of the instance; a later ApplyRendering captures afresh.
void Forget(engine::GameObject* root);

// --- Colour operations.
// The palette of the grade: the effect tuning's when there is one, else the default.
WeaponVfxGradePaletteEntry Palette(WeaponGrade grade);
// The palette's role colour (hue source), pulled toward Core by heat (clamped to [0, 1], × 0.78), brightened
// by the emission for bright sources; the source's alpha kept. Near-black (max rgb ≤ 0.0001) stays as it is.
engine::Color Remap(engine::Color source, VfxColorRole role, const WeaponVfxGradePaletteEntry& palette, float heat);
// Key i of n at heat i / (n − 1) (0.35 for fewer than two keys); alpha keys and mode as they are.
engine::Gradient Remap(const engine::Gradient& source, VfxColorRole role, const WeaponVfxGradePaletteEntry& palette);
// One colour at heat 0.35, two colours at 0.15 and 0.72, gradients remapped; a random colour from a
// gradient comes back as a plain gradient.
engine::MinMaxGradient Remap(const engine::MinMaxGradient& source, VfxColorRole role,
                             const WeaponVfxGradePaletteEntry& palette);
// Constants, or the curves' multiplier, times the factor.
engine::MinMaxCurve Scale(const engine::MinMaxCurve& source, float factor);
// Every colour of source that its shader declares and that is not black, into target; the brightest at heat 1,
// the dimmest at 0 (all at 0.35 when they hardly differ). Nothing for a source without a shader.
void RemapMaterialColors(engine::Material& target, const engine::Material& source, VfxColorRole role,
                         const WeaponVfxGradePaletteEntry& palette);
// Gives the renderer the graded copies of its authored materials, role by renderer and material name; an
// empty list does nothing, an empty slot stays empty. Shares GradeMaterial's cache but leaves instancing as
// copied.
void ApplyGradeMaterials(engine::Renderer& renderer, const std::vector<std::shared_ptr<engine::Material>>& materials,
                         WeaponGrade grade, const WeaponVfxGradePaletteEntry& palette);
// By keywords in "rendererName materialName", lower case: spark → Accent, flash or flare → Core, trail or wave →
// Glow, smoke → Glow, else Energy.
VfxColorRole Role(std::string_view rendererName, std::string_view materialName);
engine::Color RoleColor(VfxColorRole role, const WeaponVfxGradePaletteEntry& palette);
float MaxRgb(engine::Color color);
// The palette's colours and emission combined, for cache keys within one run.
std::size_t PaletteHash(const WeaponVfxGradePaletteEntry& palette);
// False without a material or shader, and for a shader named "Shader Graphs/…".
bool SupportsGpuInstancing(const engine::Material* material);
void SetFloatIfPresent(engine::Material& material, std::string_view property, float value);

}  // namespace ProjectileExternalVfxUtility
}  // namespace quorbit
