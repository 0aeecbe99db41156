// External effects of the projectile visual: a baked clip drawn by the baked batch, with up to two path
// trails on the projectile's own trails, or a live copy of the effect template, recoloured for the grade.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/resources/MaterialLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "projectiles/visuals/BakedWeaponVfxBatch.h"
#include "projectiles/visuals/BakedWeaponVfxCatalog.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"
#include "projectiles/visuals/ProjectileParticleVfxConfigurator.h"
#include "projectiles/visuals/ProjectileVfx.h"
#include "projectiles/visuals/ProjectileVfxMaterials.h"
#include "projectiles/visuals/ProjectileVfxRules.h"
#include "projectiles/visuals/SpreadProjectileRenderBatch.h"

namespace quorbit {
namespace {

namespace Utility = ProjectileExternalVfxUtility;
using Style = ProjectileVisualStyle;
using StopBehavior = engine::ParticleSystemStopBehavior;

constexpr float Global = ProjectileVfx::ExternalVfxGlobalScale;

// Bursts shrink with the viewport scale (1 when not above 0), within [0.1, 1]; everything else is 1.
float ViewportFactor(const ProjectileConfig& config) {
    if (config.Style != Style::Burst) return 1;
    // A scale of 0 or less counts as unset and gives 1; otherwise 0.05 is raised to 0.1 and 1.4 is
    // cut to 1, so a burst can shrink here but not grow.
    return std::clamp(config.ViewportVisualScale > 0 ? config.ViewportVisualScale : 1.0f, 0.1f, 1.0f);
}

// One gradient object per clip trail, so the graded copies are cached once per trail and grade.
std::map<const BakedWeaponVfxTrail*, std::shared_ptr<const engine::Gradient>>& TrailGradients() {
    static std::map<const BakedWeaponVfxTrail*, std::shared_ptr<const engine::Gradient>> gradients;
    return gradients;
}

void ResetTrailGradients() { TrailGradients().clear(); }
ENGINE_REGISTER_STATICS(Game, &ResetTrailGradients);

std::shared_ptr<const engine::Gradient> TrailGradient(const BakedWeaponVfxTrail& trail) {
    if (trail.ColorGradient.empty()) return nullptr;
    std::shared_ptr<const engine::Gradient>& slot = TrailGradients()[&trail];
    if (slot) return slot;
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::GradientAlphaKey> alphas;
    for (const BakedWeaponVfxColorKey& key : trail.ColorGradient) {
        // A stored key holds colour and alpha together, while the gradient takes two lists. A key
        // of alpha 0.3 at time 0.5 becomes an opaque colour key and an alpha key of 0.3, both at
        // 0.5.
        colors.push_back({key.Color.WithAlpha(1), key.Time});
        alphas.push_back({key.Color.a, key.Time});
    }
    return slot = std::make_shared<const engine::Gradient>(std::move(colors), std::move(alphas));
}

template <typename T>
std::vector<engine::Ref<T>> RefsOf(const std::vector<T*>& components) {
    return {components.begin(), components.end()};
}

}  // namespace

// Lets ConfigureExternalVfx skip the rendering pass when a reused copy already has the same look.
// A setting that ApplyRendering starts to depend on must be mixed in here too, or a kept copy
// would go on showing the old value.
std::int32_t ProjectileVfx::RenderingSignature(const ProjectileConfig& config) {
    const auto layerHash = static_cast<std::uint32_t>(std::hash<std::string>{}(config.SortingLayerName));
    // Rounding to thousandths keeps tiny differences from forcing a new pass: 1.25 and 1.2501 both
    // give 1250.
    const auto trailLength = static_cast<std::int32_t>(std::nearbyint(config.ExternalTrailLengthMultiplier * 1000));
    std::uint32_t h = 17;
    // Multiplying by 31 before each addition makes the position count: after two steps grade 0
    // with theme 1 gives 16338, grade 1 with theme 0 gives 16368. The sum is unsigned so that
    // overflow wraps; signed overflow would be undefined.
    for (const std::uint32_t x :
         {static_cast<std::uint32_t>(config.WeaponGrade), static_cast<std::uint32_t>(config.VfxTheme),
          config.SortingLayerName.empty() ? 0u : layerHash, static_cast<std::uint32_t>(config.SortingOrder),
          static_cast<std::uint32_t>(trailLength)})
        h = h * 31 + x;
    return static_cast<std::int32_t>(h);
}

// Prepares what PlayExternalVfx will start. A clip with at least one frame wins, otherwise a live
// copy is made or reused; each branch drops what the other one holds.
void ProjectileVfx::ConfigureExternalVfx(const ProjectileConfig& config, bool useExternalVfx,
                                         const Asset<BakedWeaponVfxClip>& clip) {
    // Reset before the early returns, so a fire without an external effect or with a missing
    // template leaves both flags false.
    clearExternalOnFinish_ = preserveExternalTrailOnFinish_ = false;
    if (!useExternalVfx) {
        DestroyExternalVfx();
        return;
    }
    const std::string& path = config.ExternalVfxPath;
    if (clip && clip->FrameCount() >= 1) {
        // A live copy needs the full teardown; without one, dropping the previous registration is
        // enough. This comes before the assignments below because the teardown clears the clip and
        // the path.
        if (externalVfx_)
            DestroyExternalVfx();
        else
            BakedWeaponVfxBatch::Unregister(this);
        bakedExternalClip_ = clip;
        bakedExternalConfig_ = config;
        externalVfxPath_ = path;
    } else {
        // Play, stop and hide test the clip before the copy, so a clip left from an earlier fire
        // would keep them on the baked path.
        bakedExternalClip_ = nullptr;
        if (BakedWeaponVfxCatalog::IsWeaponVfx(path) && BakedWeaponVfxCatalog::CanUseBakedRuntime(path))
            BakedWeaponVfxCatalog::ReportMissing(path);
        if (!EnsureExternalCopy(path)) return;
        engine::Transform& transform = externalVfx_->GetTransform();
        const float v = ViewportFactor(config);
        transform.SetLocalPosition(engine::Vector3::Zero());
        transform.SetLocalRotation(Utility::Rotation(config));
        // With an external scale of 1 and a viewport factor of 0.5 the copy gets 8 * 0.5 = 4. The
        // particle size limit is a separate field of the renderers, so it takes the viewport
        // factor on its own, without the 8.
        transform.SetLocalScale(ProjectileVfxRules::ExternalScale(config) * (Global * v));
        ApplyMaxParticleSizeScale(v);
        // The copy already has this look and needs only the renderers back that a clearing stop or
        // a hidden body switched off. A new copy starts at NoSignature, which sends it through the
        // full pass.
        if (const std::int32_t signature = RenderingSignature(config); signature == externalRenderingSignature_) {
            EnableExternalRenderers();
        } else {
            Utility::ApplyRendering(externalVfx_.Get(), config);
            externalRenderingSignature_ = signature;
        }
    }
    clearExternalOnFinish_ = config.Style != Style::Burst;
    preserveExternalTrailOnFinish_ = config.Style == Style::Shot && config.VfxTheme == ProjectileVfxTheme::Pierce;
    if (engine::GameObject* copy = externalVfx_.Get()) ProjectileParticleVfxConfigurator::SetActiveIfChanged(copy, true);
}

// A copy made from the same path is reused, which spares a repeated fire the instantiation. When
// the template is missing, the old copy is already gone, so the next fire looks the template up
// again.
bool ProjectileVfx::EnsureExternalCopy(const std::string& path) {
    if (externalVfx_ && path == externalVfxPath_) return true;
    DestroyExternalVfx();
    const std::shared_ptr<const engine::Template> source = Utility::Template(path);
    if (!source) {
        engine::Log::Error("[ProjectileVfx] External effect template is missing: '" + path + "'.");
        return false;
    }
    engine::GameObject& copy = engine::Instantiate(*source, &GetGameObject());
    copy.SetName(source->Name());
    Utility::PrepareVisualOnly(&copy);
    const std::vector<engine::Renderer*> renderers = copy.GetComponentsInChildren<engine::Renderer>();
    externalRenderers_ = RefsOf(renderers);
    for (const engine::Renderer* renderer : renderers) {
        const auto* particles = dynamic_cast<const engine::ParticleSystemRenderer*>(renderer);
        externalMaxParticleSizes_.push_back(particles ? particles->maxParticleSize : -1);
    }
    const std::vector<engine::ParticleSystem*> particles = copy.GetComponentsInChildren<engine::ParticleSystem>();
    externalParticles_ = RefsOf(particles);
    for (const engine::ParticleSystem* system : particles) {
        // Starting at the parent keeps a system from finding itself.
        const engine::GameObject* parent = system->GetGameObject().Parent();
        externalParticleHasParentParticle_.push_back(parent && parent->GetComponentInParent<engine::ParticleSystem>());
    }
    externalTrails_ = RefsOf(copy.GetComponentsInChildren<engine::TrailRenderer>());
    externalAudioSources_ = RefsOf(Utility::PrepareAudio(&copy));
    externalVfx_ = &copy;
    externalVfxPath_ = path;
    externalRenderingSignature_ = NoSignature;
    return true;
}

// Also clears a baked effect, where there is no copy and only the batch entry, clip and path have
// to go. The audio stops before its list is emptied, and the utility forgets the copy before the
// object is destroyed.
void ProjectileVfx::DestroyExternalVfx() {
    LeaveBatches();
    StopExternalAudio();
    if (engine::GameObject* copy = externalVfx_.Get()) {
        Utility::Forget(copy);
        engine::SceneGraph::Destroy(copy);
    }
    externalVfx_ = nullptr;
    bakedExternalClip_ = nullptr;
    externalRenderers_.clear();
    // This list and externalParticleHasParentParticle_ are filled by push_back, while the
    // reference lists are assigned whole. Entries left from an old copy would shift the indexes
    // against the new renderers and systems.
    externalMaxParticleSizes_.clear();
    externalParticles_.clear();
    externalParticleHasParentParticle_.clear();
    externalTrails_.clear();
    externalAudioSources_.clear();
    externalVfxPath_.clear();
    externalRenderingSignature_ = NoSignature;
}

void ProjectileVfx::PlayExternalVfx() {
    if (bakedExternalClip_) {
        BakedWeaponVfxBatch::Register(this, &GetGameObject(), bakedExternalClip_, bakedExternalConfig_);
        return;
    }
    engine::GameObject* copy = externalVfx_.Get();
    if (!copy) return;
    ProjectileParticleVfxConfigurator::SetActiveIfChanged(copy, true);
    EnableExternalRenderers();
    for (const auto& ref : externalTrails_) {
        engine::TrailRenderer* trail = ref.Get();
        if (!trail || !trail->GetGameObject().ActiveInHierarchy()) continue;
        // Points left from the last flight would otherwise join the old place to the new one when
        // the projectile is fired again.
        trail->Clear();
        trail->emitting = true;
    }
    for (int i = 0; i < static_cast<int>(externalParticles_.size()); ++i) {
        engine::ParticleSystem* particles = externalParticles_[i].Get();
        // Stop and Play are called with true and take child systems along, so a nested system is
        // left to the one above it and is not restarted twice.
        if (!particles || HasParentParticle(i) || !particles->GetGameObject().ActiveInHierarchy()) continue;
        particles->Stop(true, StopBehavior::StopEmittingAndClear);
        particles->Play(true);
    }
}

void ProjectileVfx::StopExternalVfx(StopBehavior behavior) {
    const bool clears = behavior == StopBehavior::StopEmittingAndClear;
    if (bakedExternalClip_) {
        // A clip that does not loop stays registered on a stop that only ends emission, so it can
        // run out; a looping one has no end of its own and is removed.
        if (clears || bakedExternalClip_->Loop()) BakedWeaponVfxBatch::Unregister(this);
        return;
    }
    if (!externalVfx_) return;
    for (const auto& ref : externalTrails_) {
        if (engine::TrailRenderer* trail = ref.Get()) {
            trail->emitting = false;
            if (clears) trail->Clear();
        }
    }
    for (int i = 0; i < static_cast<int>(externalParticles_.size()); ++i)
        if (engine::ParticleSystem* particles = externalParticles_[i].Get(); particles && !HasParentParticle(i))
            particles->Stop(true, behavior);
    // After a stop that only ends emission the renderers stay on, because the remaining particles
    // and trail points must still be drawn while they fade.
    if (clears) DisableExternalRenderers();
}

void ProjectileVfx::StopExternalAudio() {
    for (const auto& ref : externalAudioSources_)
        if (engine::AudioSource* source = ref.Get()) source->Stop();
}

void ProjectileVfx::EnableExternalRenderers() {
    for (const auto& ref : externalRenderers_)
        if (engine::Renderer* renderer = ref.Get()) renderer->SetEnabled(true);
}

void ProjectileVfx::DisableExternalRenderers() {
    for (const auto& ref : externalRenderers_)
        if (engine::Renderer* renderer = ref.Get()) renderer->SetEnabled(false);
}

void ProjectileVfx::DisableExternalProjectileBodies() {
    if (bakedExternalClip_) {
        BakedWeaponVfxBatch::HideProjectileBody(this);
    } else if (!externalRenderers_.empty()) {
        for (const auto& ref : externalRenderers_)
            if (engine::Renderer* renderer = ref.Get())
                renderer->SetEnabled(Utility::IsPierceContinuationRenderer(*renderer));
    } else {
        Utility::DisableProjectileBodies(externalVfx_.Get());
    }
}

// An applied trail returns at least 0.01, so a result of 0 can only mean a missing target or an
// invalid source.
float ProjectileVfx::ConfigureBakedPathTrail(engine::TrailRenderer* target, const BakedWeaponVfxTrail& source,
                                             const ProjectileConfig& config, const std::string& sortingLayerName) {
    if (!target || !source.Valid()) return 0;
    engine::Transform& transform = target->GetTransform();
    // The trail's own scale stays 1, so the scaling goes into the offset: 0.1 along x with an
    // external scale of 1 lands at 0.8.
    transform.SetLocalPosition(engine::Vector3::Scale(ProjectileVfxRules::ExternalScale(config), source.LocalPosition) * Global);
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale(engine::Vector3::One());

    const Asset<engine::Material> material = ResourceManager::GetShared<engine::Material>(source.Material);
    std::shared_ptr<engine::Material> graded = Utility::GradeTrailMaterial(material, config.WeaponGrade);
    target->SetSharedMaterial(graded ? graded : ProjectileVfxMaterials::SpriteMaterial());
    target->sortingLayerName = sortingLayerName;
    target->sortingOrder = config.SortingOrder;

    target->widthMultiplier = source.WidthMultiplier;
    if (!source.WidthCurve.empty()) {
        std::vector<engine::Keyframe> keys;
        for (const BakedWeaponVfxWidthKey& key : source.WidthCurve) keys.push_back({key.Time, key.Value});
        target->widthCurve = engine::AnimationCurve(std::move(keys));
    }
    if (auto gradient = Utility::GradeTrailGradient(TrailGradient(source), config.WeaponGrade))
        target->colorGradient = *gradient;
    target->minVertexDistance = source.MinVertexDistance;
    target->alignment = static_cast<engine::LineAlignment>(source.Alignment);
    target->textureMode = static_cast<engine::LineTextureMode>(source.TextureMode);
    target->numCornerVertices = source.NumCornerVertices;
    target->numCapVertices = source.NumCapVertices;
    // The trail belongs to the projectile and is configured again for later fires, so it must not
    // remove its object once it has faded.
    target->autodestruct = false;

    const float length = config.ExternalTrailLengthMultiplier > 0 ? config.ExternalTrailLengthMultiplier : 1.0f;
    // A multiplier of 1.5 on a stored time of 0.4 gives 0.6. A multiplier of 0 or less counts as
    // 1, and a result of 0.004 is raised to 0.01.
    const float time = std::max(0.01f, length * source.Time);
    target->time = time;
    ProjectileParticleVfxConfigurator::SetActiveIfChanged(&target->GetGameObject(), true);
    return time;
}

// Scales from the authored limit, not the current one, so repeated fires do not compound: an
// authored 0.5 becomes 0.25 at factor 0.5 and is 0.5 again at factor 1.
void ProjectileVfx::ApplyMaxParticleSizeScale(float scale) {
    for (std::size_t i = 0; i < externalRenderers_.size(); ++i) {
        auto* particles = dynamic_cast<engine::ParticleSystemRenderer*>(externalRenderers_[i].Get());
        if (particles && externalMaxParticleSizes_[i] >= 0) particles->maxParticleSize = externalMaxParticleSizes_[i] * scale;
    }
}

bool ProjectileVfx::HasParentParticle(int index) const {
    return index >= 0 && index < static_cast<int>(externalParticleHasParentParticle_.size()) &&
           externalParticleHasParentParticle_[index];
}

}  // namespace quorbit
