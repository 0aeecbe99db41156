// Binding and removal of the template's parts, and the configuration of each bound one.

#include <string>

#include "core/scene/TransformFinder.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "projectiles/visuals/ProjectileParticleVfxConfigurator.h"
#include "projectiles/visuals/ProjectileVfx.h"
#include "projectiles/visuals/ProjectileVfxMaterials.h"
#include "projectiles/visuals/ProjectileVfxRules.h"

namespace quorbit {
namespace {

namespace Particles = ProjectileParticleVfxConfigurator;
namespace Rules = ProjectileVfxRules;
using Style = ProjectileVisualStyle;

constexpr std::string_view Owner = "ProjectileVfx";
// These names must match the children of the projectile's template: Bind and TryBind search by
// them, and DestroyLegacyParticleObjects compares them with the child names itself.
constexpr std::string_view GlowName = "imgGlow";
constexpr std::string_view StreakName = "imgStreak";
constexpr std::string_view TrailName = "vfxTrail";
constexpr std::string_view SecondaryTrailName = "vfxTrailSecondary";
constexpr std::string_view SmokeName = "vfxSmoke";
constexpr std::string_view SparkName = "vfxSpark";

// Binds the part of the named child when the field has none; logs a missing child.
template <typename T>
T* Bind(engine::Ref<T>& field, const engine::GameObject& self, std::string_view name) {
    // A field that is already bound is returned untouched, so the search and its logging happen
    // just while the field is empty.
    if (field) return field.Get();
    if (const engine::GameObject* child = TransformFinder::Child(&self, name, Owner))
        field = TransformFinder::Component<T>(child, Owner);
    // Null when the child or its component is missing, so callers have to test the result.
    return field.Get();
}

// Like Bind, but passes no owner on; meant for parts a projectile may lack, whose field then stays
// empty.
template <typename T>
void TryBind(engine::Ref<T>& field, const engine::GameObject& self, std::string_view name) {
    if (!field) field = TransformFinder::TryComponent<T>(&self, name);
}

// Gives a newly bound glow or streak its starting look. The sprite and layer are replaced by
// ApplyGlow and ApplyStreak, but ApplyGlow sets no material, so the glow relies on the one given
// here.
void PrepareSprite(engine::SpriteRenderer* part) {
    if (!part) return;
    part->sprite = ProjectileVfxMaterials::Disc();
    part->SetSharedMaterial(ProjectileVfxMaterials::SpriteMaterial());
    part->sortingLayerName = std::string(ProjectileVfx::ProjectileSortingLayer);
}

// Expects a trail that is not null. Autodestruct is off so that the object outlives an emptied
// trail and can be used again, and emission stays off so that nothing is drawn while the
// projectile is still being set up.
void PrepareTrail(engine::TrailRenderer* trail) {
    Particles::SetActiveIfChanged(&trail->GetGameObject(), true);
    trail->SetSharedMaterial(ProjectileVfxMaterials::SpriteMaterial());
    trail->sortingLayerName = std::string(ProjectileVfx::ProjectileSortingLayer);
    trail->autodestruct = false;
    trail->emitting = false;
}

void PrepareParticles(engine::ParticleSystem* particles, const std::shared_ptr<engine::Material>& material,
                      int sortingOrder) {
    // A null particle system and an object without a particle renderer both end here, so the
    // Ensure methods can pass on Bind's result unchecked.
    auto* renderer = particles ? particles->GetGameObject().GetComponent<engine::ParticleSystemRenderer>() : nullptr;
    if (!renderer) return;
    renderer->SetSharedMaterial(material);
    renderer->sortingLayerName = std::string(ProjectileVfx::ProjectileSortingLayer);
    renderer->sortingOrder = sortingOrder;
}

}  // namespace

// Preparation happens just on the call that finds the field empty, so a later call does not undo
// what ApplyGlow has set.
void ProjectileVfx::EnsureGlow() {
    if (!glow_) PrepareSprite(Bind(glow_, GetGameObject(), GlowName));
}

void ProjectileVfx::EnsureStreak() {
    if (!streak_) PrepareSprite(Bind(streak_, GetGameObject(), StreakName));
}

// Binds without PrepareSprite: sprite, material and sorting layer stay as the child has them.
void ProjectileVfx::BindStreakQuietly() { TryBind(streak_, GetGameObject(), StreakName); }

// Unlike the sprites, a trail is prepared on every call, bound before or not, because
// RemoveLegacyVfxForExternal may have deactivated its object and PrepareTrail has to switch it on
// again.
void ProjectileVfx::EnsureTrail() {
    if (engine::TrailRenderer* trail = Bind(trail_, GetGameObject(), TrailName)) {
        PrepareTrail(trail);
        // Rounds the ends of the main trail; the secondary one keeps its own cap setting.
        trail->numCapVertices = 8;
    }
}

// Repeats PrepareTrail on each call for the same reason as EnsureTrail; here ApplyTrails may have
// switched the object off too.
void ProjectileVfx::EnsureSecondaryTrail() {
    if (engine::TrailRenderer* trail = Bind(secondaryTrail_, GetGameObject(), SecondaryTrailName)) PrepareTrail(trail);
}

// Smoke starts at order -1 and sparks at 1, so smoke lies behind. These are starting values:
// ApplyParticles passes orders relative to the configured one.
void ProjectileVfx::EnsureSmoke() {
    if (!smoke_) PrepareParticles(Bind(smoke_, GetGameObject(), SmokeName), ProjectileVfxMaterials::SmokeMaterial(), -1);
}

void ProjectileVfx::EnsureSpark() {
    if (!spark_) PrepareParticles(Bind(spark_, GetGameObject(), SparkName), ProjectileVfxMaterials::SparkMaterial(), 1);
}

// Strips the standard parts from a projectile drawn by an external effect. The parts are first
// bound quietly, since one that was never bound could otherwise stay visible. Glow and streak are
// hidden, the particle objects are destroyed, and as many trails as the effect has path trails
// stay active.
void ProjectileVfx::RemoveLegacyVfxForExternal(int pathTrails) {
    const engine::GameObject& self = GetGameObject();
    TryBind(glow_, self, GlowName);
    TryBind(streak_, self, StreakName);
    TryBind(trail_, self, TrailName);
    TryBind(secondaryTrail_, self, SecondaryTrailName);
    SetGlowAndStreakActive(false);
    // With pathTrails 0 both trails go inactive, with 1 the main trail stays, and with 2 or more
    // both stay.
    const std::pair<engine::TrailRenderer*, bool> trails[] = {{trail_.Get(), pathTrails > 0},
                                                              {secondaryTrail_.Get(), pathTrails > 1}};
    for (const auto& [trail, kept] : trails) {
        if (!trail) continue;
        // Kept trails are emptied too, so no segments from earlier use show up under the external
        // effect.
        trail->Clear();
        trail->emitting = false;
        Particles::SetActiveIfChanged(&trail->GetGameObject(), kept);
    }
    DestroyLegacyParticleObjects();
}

// Removes smoke and spark whether or not their fields were ever bound, and leaves both fields
// empty so that a later EnsureSmoke or EnsureSpark searches again.
void ProjectileVfx::DestroyLegacyParticleObjects() {
    const engine::GameObject& self = GetGameObject();
    for (const auto& [field, name] : {std::pair{&smoke_, SmokeName}, {&spark_, SparkName}}) {
        engine::GameObject* target = *field ? &(*field)->GetGameObject() : nullptr;
        if (!target) {
            // Looks among the direct children just when the field is empty. A child already being
            // destroyed can still be listed, so it is passed over rather than destroyed twice.
            for (engine::GameObject* child : self.Children())
                if (child->Name() == name && !child->IsBeingDestroyed()) target = child;
        }
        if (target) {
            // Deactivated first, so the particles are out of play even if the object lingers until
            // its destruction completes.
            Particles::SetActiveIfChanged(target, false);
            engine::SceneGraph::Destroy(target);
        }
        *field = nullptr;
    }
}

// Core and streak share the configured sorting order and the other parts are placed around it.
// With SortingOrder 10, smoke gets 7, the standard trail 8, the glow 9, core and streak 10, and
// sparks 12.
void ProjectileVfx::ApplyCore(const ProjectileConfig& config, const std::string& layer) {
    engine::SpriteRenderer* core = core_.Get();
    if (!core) return;
    const engine::SpriteHandle& sprite = Rules::PartSprite(config);
    core->sprite = sprite;
    core->SetSharedMaterial(ProjectileVfxMaterials::SpriteMaterial());
    core->color = config.CoreColor;
    core->sortingLayerName = layer;
    core->sortingOrder = config.SortingOrder;
    // Switches the renderer and not the game object, so whatever else sits on or below that object
    // keeps running while the core is hidden.
    core->SetEnabled(showCoreDuringPlay_);
    core->flipX = Rules::FlipMainSprite(config);
    SetVisualLocalPosition(core, engine::Vector3::Zero());
    SetVisualLocalRotation(core, engine::Quaternion::Identity());
    // The false leaves config.Size out of the scale, so the core's local scale holds just the
    // sprite normalisation and the style or theme factor.
    SetVisualLocalScale(core, Rules::CoreScale(config, sprite.get(), false));
}

void ProjectileVfx::ApplyGlow(const ProjectileConfig& config, const std::string& layer, Kind kind) {
    engine::SpriteRenderer* glow = glow_.Get();
    if (!glow) return;
    const engine::SpriteHandle& sprite = Rules::PartSprite(config);
    glow->sprite = sprite;
    glow->color = config.GlowColor;
    glow->sortingLayerName = layer;
    glow->sortingOrder = config.SortingOrder - 1;
    SetVisualLocalPosition(glow, engine::Vector3::Zero());
    SetVisualLocalRotation(glow, Rules::VisualRotation(config));
    SetVisualLocalScale(glow, Rules::GlowScale(config, sprite.get()));
    // Burst is the one style whose glow depends on its alpha: at 0 the object is switched off,
    // while a Shot with the same alpha keeps its object active. External projectiles show no glow
    // in either case.
    Particles::SetActiveIfChanged(&glow->GetGameObject(),
                       kind != Kind::External && (config.Style != Style::Burst || config.GlowColor.a > 0));
}

void ProjectileVfx::ApplyStreak(const ProjectileConfig& config, const std::string& layer, Kind kind) {
    engine::SpriteRenderer* streak = streak_.Get();
    if (!streak) return;
    const engine::SpriteHandle& sprite = Rules::PartSprite(config);
    const bool spread = kind == Kind::Spread;
    streak->sprite = sprite;
    streak->color = spread ? Rules::WhitenedCoreColor(config) : Rules::StreakColor(config);
    streak->sortingLayerName = layer;
    streak->sortingOrder = config.SortingOrder;
    SetVisualLocalPosition(streak, Rules::StreakPosition(config));
    SetVisualLocalRotation(streak, spread ? engine::Quaternion::Euler(0, 0, -90) : Rules::VisualRotation(config));
    SetVisualLocalScale(streak, Rules::StreakScale(config, sprite.get()));
    // Has to come after the settings above, because a resolved template overrides colour,
    // mirroring and placement. If the path is empty or the template has no sprite renderer, the
    // values set above remain.
    if (spread) ApplySpreadProjectileSource(streak, config);
    Particles::SetActiveIfChanged(&streak->GetGameObject(), kind != Kind::External && config.Style != Style::Burst);
}

// The main trail follows either the baked clip's first path trail or the configuration. The baked
// flags may be set just while bakedExternalClip_ is, since it is dereferenced without a check.
void ProjectileVfx::ApplyTrails(const ProjectileConfig& config, const std::string& layer) {
    if (engine::TrailRenderer* trail = trail_.Get(); trail && useBakedPathTrail_) {
        baseTrailTime_ = ConfigureBakedPathTrail(trail, bakedExternalClip_->PathTrailAt(0), config, layer);
        trail->Clear();
        trail->emitting = false;
    } else if (trail) {
        // Recorded as the base value; this branch does not write the trail's own time.
        baseTrailTime_ = config.TrailTime;
        trail->startWidth = config.TrailWidth;
        // Tapers the trail to a point.
        trail->endWidth = 0;
        Particles::SetGradient(trail->colorGradient, config.GlowColor.WithAlpha(0), config.GlowColor, config.CoreColor);
        trail->sortingLayerName = layer;
        trail->sortingOrder = config.SortingOrder - 2;
        // Points left from an earlier flight would otherwise be joined to the new position by a
        // long streak. Emission is left off for later code to start.
        trail->Clear();
        trail->emitting = false;
    }
    if (engine::TrailRenderer* trail = secondaryTrail_.Get()) {
        // The secondary trail serves just the clip's second path trail; without one its object is
        // switched off and the recorded base time stays as it was.
        if (useSecondaryBakedPathTrail_)
            baseSecondaryTrailTime_ = ConfigureBakedPathTrail(trail, bakedExternalClip_->PathTrailAt(1), config, layer);
        else
            Particles::SetActiveIfChanged(&trail->GetGameObject(), false);
        trail->Clear();
        trail->emitting = false;
    }
}

// Configures both systems for every kind, but enables them just for Standard, so a system left
// running by an earlier use is given a disabled setup. Bursts emit nothing over distance and rely
// on a large single burst; other styles emit along the path with a small one.
void ProjectileVfx::ApplyParticles(const ProjectileConfig& config, const std::string& layer, Kind kind) {
    const bool burst = config.Style == Style::Burst;
    const engine::Vector2 size = Rules::ParticleSize(config);
    if (engine::ParticleSystem* smoke = smoke_.Get()) {
        // With BurstParticleScale 2 a burst gets 90 * 2 = 180 smoke particles and another style
        // 24; with ParticleRateScale 0.5 the latter also emits 21 per unit of distance.
        Particles::ConfigureSmoke(smoke, {.color = config.SmokeColor,
                                          .enabled = kind == Kind::Standard && config.UseSmoke,
                                          .rateOverDistance = burst ? 0 : 42 * config.ParticleRateScale,
                                          .burstCount = (burst ? 90 : 12) * config.BurstParticleScale,
                                          .size = size,
                                          .sortingLayerName = layer,
                                          .sortingOrder = config.SortingOrder - 3,
                                          .sizeScale = config.SmokeSizeScale,
                                          .theme = config.VfxTheme,
                                          .material = ProjectileVfxMaterials::ThemeSmokeMaterial(config.VfxTheme)});
    }
    if (engine::ParticleSystem* spark = spark_.Get()) {
        // Sparks use 0.6 of the smoke's size, so a size of (2, 1) becomes (1.2, 0.6), and take
        // their own speed and lifetime scales.
        Particles::ConfigureSpark(spark, config.Style,
                                  {.color = config.SparkColor,
                                   .enabled = kind == Kind::Standard && config.UseSpark,
                                   .rateOverDistance = burst ? 0 : 36 * config.ParticleRateScale,
                                   .burstCount = (burst ? 46 : 7) * config.BurstParticleScale,
                                   .size = size * 0.6f,
                                   .sortingLayerName = layer,
                                   .sortingOrder = config.SortingOrder + 2,
                                   .sizeScale = config.SparkSizeScale,
                                   .theme = config.VfxTheme,
                                   .material = ProjectileVfxMaterials::ThemeSparkMaterial(config.VfxTheme)},
                                  config.SparkSpeedScale, config.SparkLifetimeScale);
    }
}

// A part may sit on the projectile's own object. Its transform then places the whole projectile,
// so it is left alone; writing zero there would move the projectile and its children.
void ProjectileVfx::SetVisualLocalPosition(engine::Component* part, engine::Vector3 position) {
    if (&part->GetGameObject() != &GetGameObject()) part->GetTransform().SetLocalPosition(position);
}

// Skipped on the projectile's own object, where it would overwrite the flight direction.
void ProjectileVfx::SetVisualLocalRotation(engine::Component* part, engine::Quaternion rotation) {
    if (&part->GetGameObject() != &GetGameObject()) part->GetTransform().SetLocalRotation(rotation);
}

// Skipped on the projectile's own object, where the scale would spread to all its children.
void ProjectileVfx::SetVisualLocalScale(engine::Component* part, engine::Vector3 scale) {
    if (&part->GetGameObject() != &GetGameObject()) part->GetTransform().SetLocalScale(scale);
}

}  // namespace quorbit
