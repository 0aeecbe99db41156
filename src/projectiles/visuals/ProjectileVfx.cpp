/*
 * Drives the look of one projectile through its life: a core sprite combined with its own glow,
 * streak, trails and emitters, with an external effect, or with an entry in the shared spread
 * batch. Apply picks one of these kinds from the configuration, binds or removes parts to suit,
 * and fills the fields that the later calls read, so it has to come before Play. Play starts the
 * chosen parts, Finish and FinishBeam end emission, and Stop clears everything for reuse. Parts
 * are held by references that may be empty, and each use checks them first.
 */
#include "projectiles/visuals/ProjectileVfx.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/resources/ThemeAssetFields.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "presentation/GameplayVfxTime.h"
#include "presentation/InGamePoolItem.h"
#include "projectiles/visuals/BakedWeaponVfxBatch.h"
#include "projectiles/visuals/BakedWeaponVfxCatalog.h"
#include "projectiles/visuals/ProjectileParticleVfxConfigurator.h"
#include "projectiles/visuals/ProjectileVfxMaterials.h"
#include "projectiles/visuals/SpreadProjectileRenderBatch.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(ProjectileVfx, "ProjectileVfx");

namespace {

using Style = ProjectileVisualStyle;
using StopBehavior = engine::ParticleSystemStopBehavior;

}  // namespace

// The spread test comes first, so a Spread shot that also names an external effect still goes to
// the batch. With the batch disabled, the same shot is External or Standard by its path.
ProjectileVfx::Kind ProjectileVfx::KindOf(const ProjectileConfig& config) {
    if (SpreadProjectileRenderBatch::Enabled() && config.Style == Style::Shot &&
        config.VfxTheme == ProjectileVfxTheme::Spread)
        return Kind::Spread;
    return ThemeAssetFields::IsBlank(config.ExternalVfxPath) ? Kind::Standard : Kind::External;
}

// An absent core is stored too; the methods that switch the core then do nothing.
void ProjectileVfx::Initialize(engine::SpriteRenderer* core) {
    core_ = core;
    if (!core) return;
    core->sprite = ProjectileVfxMaterials::Disc();
    core->SetSharedMaterial(ProjectileVfxMaterials::SpriteMaterial());
}

// The order matters: the kind decides which parts are bound, the external effect decides whether
// path trails are used, and the Apply steps after that write to whatever is bound by then.
void ProjectileVfx::Apply(const ProjectileConfig& config) {
    const Kind kind = KindOf(config);
    // Only the External kind asks the catalogue; without a clip there are no path trails.
    const Asset<BakedWeaponVfxClip> clip =
        kind == Kind::External ? BakedWeaponVfxCatalog::Get(config.ExternalVfxPath) : nullptr;
    // There are two trail renderers to drive, so a clip with three path trails uses two, and a
    // style other than Shot uses none.
    const int pathTrails = clip && config.Style == Style::Shot ? std::min(clip->PathTrailCount(), 2) : 0;

    beamOnly_ = config.BeamOnly;
    theme_ = config.VfxTheme;
    batchSortingOrder_ = config.SortingOrder;
    batchSpreadRenderer_ = kind == Kind::Spread;
    // Built once, so that falling back to the default layer makes no new string on each
    // configuration.
    static const std::string defaultLayer(ProjectileSortingLayer);
    const std::string& layer = config.SortingLayerName.empty() ? defaultLayer : config.SortingLayerName;

    // Only the alpha of the configured glow and spark colours is taken here; the tint itself is
    // white.
    spreadTrailColor_ = engine::Color::White().WithAlpha(config.GlowColor.a);
    spreadParticleColor_ = engine::Color::White().WithAlpha(config.SparkColor.a);
    spreadTrailTime_ = 0.25f;
    // The absolute value keeps a mirrored effect from giving a negative radius or width. An
    // external scale of 0.5 gives radius 0.07 and width 0.045; at 0.2 the width would be 0.018 and
    // is held at 0.03.
    const float externalScale = std::fabs(config.ExternalVfxScale.x) * ExternalVfxGlobalScale;
    spreadTrailRadius_ = 0.14f * externalScale;
    spreadTrailWidth_ = std::max(0.09f * externalScale, 0.03f);

    if (kind == Kind::Spread) {
        DestroyExternalVfx();
        DestroyLegacyParticleObjects();
        BindStreakQuietly();
    } else if (kind == Kind::External) {
        // The path trails are bound before the removal step, which is told how many of them are in
        // use.
        if (pathTrails >= 1) EnsureTrail();
        if (pathTrails >= 2) EnsureSecondaryTrail();
        RemoveLegacyVfxForExternal(pathTrails);
    } else if (!config.BeamOnly) {
        EnsureGlow();
        EnsureStreak();
        EnsureTrail();
        EnsureSmoke();
        EnsureSpark();
    }
    // Only a drawn Standard projectile is stretched to its configured size. The others are set
    // back to one, since a reused object still has the scale of its last shot.
    GetTransform().SetLocalScale(kind == Kind::Standard && !config.BeamOnly
                                     ? engine::Vector3{config.Size.x, config.Size.y, 1}
                                     : engine::Vector3::One());

    ConfigureExternalVfx(config, kind == Kind::External, clip);
    // Has to follow ConfigureExternalVfx, because it tests the baked clip held after that call as
    // well as the bound trail. With one path trail the secondary flag stays false.
    useBakedPathTrail_ = pathTrails >= 1 && bakedExternalClip_ && trail_;
    useSecondaryBakedPathTrail_ = pathTrails >= 2 && bakedExternalClip_ && secondaryTrail_;

    // A spread pellet is drawn by its streak; the core stands in only when no streak could be
    // bound.
    showCoreDuringPlay_ = kind == Kind::Standard || (kind == Kind::Spread && !streak_);
    ApplyCore(config, layer);
    if (kind == Kind::Spread && !streak_) ApplySpreadProjectileSource(core_.Get(), config);
    ApplyGlow(config, layer, kind);
    ApplyStreak(config, layer, kind);
    ApplyTrails(config, layer);
    ApplyParticles(config, layer, kind);

    playbackSpeed_ = -1;  // forces the next call through
    SetPlaybackSpeed(GameplayVfxTime::Multiplier());
    // Comes last, as it overrides the core flag set above and whatever the Apply steps switched
    // on.
    if (config.BeamOnly) HideStandardVisuals();
    TouchBoundParts(kind);
}

// The parts it holds whose changes not every configuration writes again. Once bound, a part stays bound, and
// every configuration gives the glow and the streak their sprite, colour, sorting, pose and active flag, and
// the smoke and spark emitters their active flag (or removes them); Stop clears what the emitters played. So
// only the trails (a baked path trail leaves the widths another kind gave) and a spread pellet's streak (its
// template's flips) need the pool to put them back.
void ProjectileVfx::TouchBoundParts(Kind kind) {
    // Looked up again on each call while none is found; an object without a pool item has nothing
    // to report to.
    if (!poolItem_) poolItem_ = GetGameObject().GetComponent<InGamePoolItem>();
    InGamePoolItem* item = poolItem_.Get();
    if (!item) return;
    for (const engine::TrailRenderer* trail : {trail_.Get(), secondaryTrail_.Get()})
        if (trail) item->Touch(trail->GetGameObject());
    if (const engine::SpriteRenderer* streak = streak_.Get(); streak && kind == Kind::Spread)
        item->Touch(streak->GetGameObject());
}

// Skips changes of up to 0.001, which keeps the repeated call from Play cheap. The lower limit of
// 0.01 also protects the division below.
void ProjectileVfx::SetPlaybackSpeed(float speed) {
    speed = std::max(speed, 0.01f);
    if (std::fabs(playbackSpeed_ - speed) <= 0.001f) return;
    playbackSpeed_ = speed;
    // An ordinary trail gets shorter in time as play speeds up: a base of 0.3 becomes 0.15 at
    // speed 2. A baked path trail keeps its 0.3.
    if (engine::TrailRenderer* trail = trail_.Get())
        trail->time = std::max(0.01f, useBakedPathTrail_ ? baseTrailTime_ : baseTrailTime_ / speed);
    if (engine::TrailRenderer* trail = secondaryTrail_.Get(); trail && useSecondaryBakedPathTrail_)
        trail->time = std::max(0.01f, baseSecondaryTrailTime_);
    for (engine::ParticleSystem* particles : {smoke_.Get(), spark_.Get()})
        if (particles) particles->main.simulationSpeed = speed;
    for (const auto& ref : externalParticles_)
        if (engine::ParticleSystem* particles = ref.Get()) particles->main.simulationSpeed = speed;
}

void ProjectileVfx::Play() {
    // The multiplier may have changed since Apply, so it is read again at launch.
    SetPlaybackSpeed(GameplayVfxTime::Multiplier());
    SetCoreEnabled(showCoreDuringPlay_);
    // For a beam the core flag is already false, so the line above has just hidden the core and
    // nothing else is started.
    if (beamOnly_) return;
    PlayExternalVfx();
    if (batchSpreadRenderer_) {
        const std::shared_ptr<engine::Material> ribbon =
            spreadTrailSourceMaterial_ ? spreadTrailSourceMaterial_ : ProjectileVfxMaterials::SpreadTrailMaterial();
        // The entry is keyed by this object, so every way of ending the projectile has to
        // unregister it. It sorts one below the configured order.
        SpreadProjectileRenderBatch::Register(
            this, &GetGameObject(),
            {.Material = ribbon,
             .ParticleMaterial = spreadParticleSourceMaterial_ ? spreadParticleSourceMaterial_
                                                               : ProjectileVfxMaterials::SpriteMaterial(),
             .SortingOrder = batchSortingOrder_ - 1,
             .Color = spreadTrailColor_,
             .ParticleColor = spreadParticleColor_,
             .Width = spreadTrailWidth_,
             .Radius = spreadTrailRadius_,
             .Lifetime = spreadTrailTime_});
    }
    // Cleared before emitting, or a reused trail would draw a line from where the last shot ended
    // to the new start.
    if (engine::TrailRenderer* trail = trail_.Get()) {
        trail->Clear();
        // Emits as a baked path trail, or as an ordinary one when there is no external look at
        // all.
        trail->emitting = useBakedPathTrail_ || (!externalVfx_ && !bakedExternalClip_);
    }
    if (engine::TrailRenderer* trail = secondaryTrail_.Get()) {
        trail->Clear();
        trail->emitting = useSecondaryBakedPathTrail_;
    }
    for (engine::ParticleSystem* particles : {smoke_.Get(), spark_.Get()}) {
        // A disabled recipe has deactivated its emitter's object, so it is passed over here.
        if (!particles || !particles->GetGameObject().ActiveInHierarchy()) continue;
        particles->Clear();
        particles->Play();
        particlesPlayed_ = true;
    }
}

// Also clears the flag that Play reads, so the core stays hidden until the next Apply.
void ProjectileVfx::HideStandardVisuals() {
    showCoreDuringPlay_ = false;
    SetCoreEnabled(false);
    SetGlowAndStreakActive(false);
    StopTrailsEmitting();
    StopParticles(StopBehavior::StopEmittingAndClear);
}

// Leaves glow, streak, trails and emitters alone, and keeps the core flag, so the next Play shows
// the core again. Pierce gives up only its external bodies, where other themes lose their external
// renderers.
void ProjectileVfx::HideProjectileBody() {
    SetCoreEnabled(false);
    if (theme_ == ProjectileVfxTheme::Pierce)
        DisableExternalProjectileBodies();
    else
        DisableExternalRenderers();
}

void ProjectileVfx::Finish() {
    SpreadProjectileRenderBatch::Unregister(this);
    SetCoreEnabled(false);
    // Preserving wins over clearing: when both flags are set, the bodies are hidden and the rest
    // of the effect is left to run out.
    if (preserveExternalTrailOnFinish_) {
        DisableExternalProjectileBodies();
        StopExternalVfx(StopBehavior::StopEmitting);
    } else {
        StopExternalVfx(clearExternalOnFinish_ ? StopBehavior::StopEmittingAndClear : StopBehavior::StopEmitting);
    }
    SetGlowAndStreakActive(false);
    StopTrailsEmitting();
    const bool clearBakedTrails = clearExternalOnFinish_ && !preserveExternalTrailOnFinish_;
    const std::pair<engine::TrailRenderer*, bool> trails[] = {{trail_.Get(), useBakedPathTrail_},
                                                              {secondaryTrail_.Get(), useSecondaryBakedPathTrail_}};
    // Only baked path trails are cleared here; an ordinary trail keeps its points and lets them
    // age away.
    for (const auto& [trail, baked] : trails)
        if (trail && baked && clearBakedTrails) trail->Clear();
    // Particles in flight live on, and particlesPlayed_ stays true so that a later Stop still
    // clears them.
    StopParticles(StopBehavior::StopEmitting);
}

// Gentler than Finish: it clears nothing, whatever the finish flags say, and leaves the active
// flags of glow and streak alone.
void ProjectileVfx::FinishBeam() {
    SpreadProjectileRenderBatch::Unregister(this);
    SetCoreEnabled(false);
    StopExternalVfx(StopBehavior::StopEmitting);
    StopTrailsEmitting();
    StopParticles(StopBehavior::StopEmitting);
}

void ProjectileVfx::Stop() {
    SpreadProjectileRenderBatch::Unregister(this);
    SetCoreEnabled(false);
    StopExternalVfx(StopBehavior::StopEmittingAndClear);
    // Finish and FinishBeam make no such call; the sound is cut only on a full stop.
    StopExternalAudio();
    SetGlowAndStreakActive(false);
    StopTrailsEmitting();
    for (engine::TrailRenderer* trail : {trail_.Get(), secondaryTrail_.Get()})
        if (trail) trail->Clear();
    StopParticles(StopBehavior::StopEmittingAndClear);
    // Puts trail times and simulation speeds back to normal, so the next user does not inherit a
    // slowed or hastened effect.
    SetPlaybackSpeed(1);
}

// Covers an object switched off without a Stop: it leaves both batches and empties its trails, so
// nothing of it is drawn on or reappears when it is enabled again.
void ProjectileVfx::OnDisable() {
    LeaveBatches();
    for (engine::TrailRenderer* trail : {trail_.Get(), secondaryTrail_.Get()}) {
        if (!trail) continue;
        trail->emitting = false;
        trail->Clear();
    }
}

void ProjectileVfx::SetCoreEnabled(bool enabled) {
    if (engine::SpriteRenderer* core = core_.Get()) core->SetEnabled(enabled);
}

// Switches the whole objects, whereas the core has only its renderer switched.
void ProjectileVfx::SetGlowAndStreakActive(bool active) {
    for (engine::SpriteRenderer* part : {glow_.Get(), streak_.Get()})
        if (part) ProjectileParticleVfxConfigurator::SetActiveIfChanged(&part->GetGameObject(), active);
}

void ProjectileVfx::StopTrailsEmitting() {
    for (engine::TrailRenderer* trail : {trail_.Get(), secondaryTrail_.Get()})
        if (trail) trail->emitting = false;
}

// Systems that never played since the last clearing stop hold nothing to stop.
void ProjectileVfx::StopParticles(engine::ParticleSystemStopBehavior behavior) {
    if (!particlesPlayed_) return;
    for (engine::ParticleSystem* particles : {smoke_.Get(), spark_.Get()})
        if (particles) particles->Stop(true, behavior);
    // Only a clearing stop resets the flag; after a mere end of emission there may still be live
    // particles to clear.
    if (behavior == StopBehavior::StopEmittingAndClear) particlesPlayed_ = false;
}

void ProjectileVfx::LeaveBatches() {
    SpreadProjectileRenderBatch::Unregister(this);
    BakedWeaponVfxBatch::Unregister(this);
}

}  // namespace quorbit
