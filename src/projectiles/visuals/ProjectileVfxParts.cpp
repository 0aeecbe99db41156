// Binding and removal of the template's parts, and the configuration of each bound one.

#include <string>

#include "core/scene/TransformFinder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "projectiles/visuals/ProjectileVfx.h"
#include "projectiles/visuals/ProjectileVfxMaterials.h"
#include "projectiles/visuals/ProjectileVfxRules.h"

namespace quorbit {
namespace {

namespace Rules = ProjectileVfxRules;
using Style = ProjectileVisualStyle;

constexpr std::string_view Owner = "ProjectileVfx";
constexpr std::string_view GlowName = "imgGlow";
constexpr std::string_view StreakName = "imgStreak";
constexpr std::string_view TrailName = "vfxTrail";
constexpr std::string_view SecondaryTrailName = "vfxTrailSecondary";
constexpr std::string_view SmokeName = "vfxSmoke";
constexpr std::string_view SparkName = "vfxSpark";

// Binds the part of the named child when the field has none; logs a missing child.
template <typename T>
T* Bind(engine::Ref<T>& field, const engine::GameObject& self, std::string_view name) {
    if (field) return field.Get();
    if (const engine::GameObject* child = TransformFinder::Child(&self, name, Owner))
        field = TransformFinder::Component<T>(child, Owner);
    return field.Get();
}

template <typename T>
void TryBind(engine::Ref<T>& field, const engine::GameObject& self, std::string_view name) {
    if (!field) field = TransformFinder::TryComponent<T>(&self, name);
}

void PrepareSprite(engine::SpriteRenderer* part) {
    if (!part) return;
    part->sprite = ProjectileVfxMaterials::Disc();
    part->SetSharedMaterial(ProjectileVfxMaterials::SpriteMaterial());
    part->sortingLayerName = std::string(ProjectileVfx::ProjectileSortingLayer);
}

void PrepareTrail(engine::TrailRenderer* trail) {
    ProjectileVfx::SetActiveIfChanged(&trail->GetGameObject(), true);
    trail->SetSharedMaterial(ProjectileVfxMaterials::SpriteMaterial());
    trail->sortingLayerName = std::string(ProjectileVfx::ProjectileSortingLayer);
    trail->autodestruct = false;
    trail->emitting = false;
}

}  // namespace

void ProjectileVfx::EnsureGlow() {
    if (!glow_) PrepareSprite(Bind(glow_, GetGameObject(), GlowName));
}

void ProjectileVfx::EnsureStreak() {
    if (!streak_) PrepareSprite(Bind(streak_, GetGameObject(), StreakName));
}

void ProjectileVfx::EnsureTrail() {
    if (engine::TrailRenderer* trail = Bind(trail_, GetGameObject(), TrailName)) PrepareTrail(trail);
}

void ProjectileVfx::EnsureSecondaryTrail() {
    if (engine::TrailRenderer* trail = Bind(secondaryTrail_, GetGameObject(), SecondaryTrailName)) PrepareTrail(trail);
}

void ProjectileVfx::EnsureSmoke() { Bind(smoke_, GetGameObject(), SmokeName); }

void ProjectileVfx::EnsureSpark() { Bind(spark_, GetGameObject(), SparkName); }

void ProjectileVfx::RemoveLegacyVfxForExternal(int pathTrails) {
    const engine::GameObject& self = GetGameObject();
    TryBind(glow_, self, GlowName);
    TryBind(streak_, self, StreakName);
    TryBind(trail_, self, TrailName);
    TryBind(secondaryTrail_, self, SecondaryTrailName);
    SetGlowAndStreakActive(false);
    const std::pair<engine::TrailRenderer*, bool> trails[] = {{trail_.Get(), pathTrails > 0},
                                                              {secondaryTrail_.Get(), pathTrails > 1}};
    for (const auto& [trail, kept] : trails) {
        if (!trail) continue;
        trail->Clear();
        trail->emitting = false;
        SetActiveIfChanged(&trail->GetGameObject(), kept);
    }
    DestroyLegacyParticleObjects();
}

void ProjectileVfx::DestroyLegacyParticleObjects() {
    const engine::GameObject& self = GetGameObject();
    for (const auto& [field, name] : {std::pair{&smoke_, SmokeName}, {&spark_, SparkName}}) {
        engine::GameObject* target = *field ? &(*field)->GetGameObject() : nullptr;
        if (!target) {
            for (engine::GameObject* child : self.Children())
                if (child->Name() == name && !child->IsBeingDestroyed()) target = child;
        }
        if (target) {
            SetActiveIfChanged(target, false);
            engine::SceneGraph::Destroy(target);
        }
        *field = nullptr;
    }
}

void ProjectileVfx::ApplyCore(const ProjectileConfig& config, const std::string& layer) {
    engine::SpriteRenderer* core = core_.Get();
    if (!core) return;
    const engine::SpriteHandle& sprite = Rules::PartSprite(config);
    core->sprite = sprite;
    core->SetSharedMaterial(ProjectileVfxMaterials::SpriteMaterial());
    core->color = config.CoreColor;
    core->sortingLayerName = layer;
    core->sortingOrder = config.SortingOrder;
    core->SetEnabled(showCoreDuringPlay_);
    core->flipX = Rules::FlipMainSprite(config);
    SetVisualLocalPosition(core, engine::Vector3::Zero());
    SetVisualLocalRotation(core, engine::Quaternion::Identity());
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
    SetActiveIfChanged(&glow->GetGameObject(),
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
    SetActiveIfChanged(&streak->GetGameObject(), kind != Kind::External && config.Style != Style::Burst);
}

void ProjectileVfx::ApplyTrails(const ProjectileConfig& config, const std::string& layer) {
    if (engine::TrailRenderer* trail = trail_.Get()) {
        baseTrailTime_ = config.TrailTime;
        trail->startWidth = config.TrailWidth;
        trail->endWidth = 0;
        trail->sortingLayerName = layer;
        trail->sortingOrder = config.SortingOrder - 2;
        trail->Clear();
        trail->emitting = false;
    }
    if (engine::TrailRenderer* trail = secondaryTrail_.Get()) {
        trail->Clear();
        trail->emitting = false;
        SetActiveIfChanged(&trail->GetGameObject(), false);
    }
}

void ProjectileVfx::ApplyParticles(const ProjectileConfig& config, const std::string& layer, Kind kind) {
    (void)config;
    (void)layer;
    (void)kind;
}

void ProjectileVfx::SetVisualLocalPosition(engine::Component* part, engine::Vector3 position) {
    if (&part->GetGameObject() != &GetGameObject()) part->GetTransform().SetLocalPosition(position);
}

void ProjectileVfx::SetVisualLocalRotation(engine::Component* part, engine::Quaternion rotation) {
    if (&part->GetGameObject() != &GetGameObject()) part->GetTransform().SetLocalRotation(rotation);
}

void ProjectileVfx::SetVisualLocalScale(engine::Component* part, engine::Vector3 scale) {
    if (&part->GetGameObject() != &GetGameObject()) part->GetTransform().SetLocalScale(scale);
}

}  // namespace quorbit
