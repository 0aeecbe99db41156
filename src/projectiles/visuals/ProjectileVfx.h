#pragma once
// The visual of a projectile, driven by the Projectile beside it: handed its body sprite once, configured at
// every fire, started at launch, paced by the gameplay effect speed, and finished or stopped with the flight.
// One configuration gives one of three kinds: a spread pellet whose trail the spread batch draws, an
// external effect (a baked clip or a live copy of a template), or the standard parts of the template
// (core, glow, streak, trails, smoke and sparks) shaped from the configuration.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/resources/AssetLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "projectiles/ProjectileConfig.h"
#include "projectiles/visuals/BakedWeaponVfxClip.h"

namespace quorbit {

class InGamePoolItem;

class ProjectileVfx final : public engine::Component {
public:
    // The layer of every bound part, and of the parts when a configuration names none.
    static constexpr std::string_view ProjectileSortingLayer = "VFX";
    // World scale of external effects and of everything taken from them.
    static constexpr float ExternalVfxGlobalScale = 8;

    // Remembers the body sprite and gives it the disc and the shared sprite material.
    void Initialize(engine::SpriteRenderer* core);
    void Apply(const ProjectileConfig& config);
    void Play();
    // At least 0.01; a change of 0.001 or less is ignored.
    void SetPlaybackSpeed(float speed);
    float PlaybackSpeed() const { return playbackSpeed_; }
    // The body goes; what trails it fades on its own.
    void HideProjectileBody();
    // The flight completed: emitters stop and what they emitted fades.
    void Finish();
    void FinishBeam();
    // Everything goes at once, and the pace is back to 1.
    void Stop();

    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnDisable() override;

private:
    enum class Kind { Standard, Spread, External };
    static Kind KindOf(const ProjectileConfig& config);

    // Binding and removal of the template's parts.
    void EnsureGlow();
    void EnsureStreak();
    // The spread pellet's optional streak: no log when it is missing.
    void BindStreakQuietly();
    void EnsureTrail();
    void EnsureSecondaryTrail();
    void EnsureSmoke();
    void EnsureSpark();
    void RemoveLegacyVfxForExternal(int pathTrails);
    void DestroyLegacyParticleObjects();
    // Tells the pool item which parts a release must put back.
    void TouchBoundParts(Kind kind);

    // External effects: a baked clip drawn by the baked batch, or a live copy of the template.
    // The hash of what ApplyRendering writes on a live copy: grade, theme, sorting and trail length factor.
    static std::int32_t RenderingSignature(const ProjectileConfig& config);
    // clip: the catalog's clip for the configuration's path, looked up once per apply.
    void ConfigureExternalVfx(const ProjectileConfig& config, bool useExternalVfx,
                              const Asset<BakedWeaponVfxClip>& clip);
    // Makes the live copy for the path, or keeps the one made from it; false without a template.
    bool EnsureExternalCopy(const std::string& path);
    void DestroyExternalVfx();
    void PlayExternalVfx();
    void StopExternalVfx(engine::ParticleSystemStopBehavior behavior);
    void StopExternalAudio();
    void EnableExternalRenderers();
    void DisableExternalRenderers();
    void DisableExternalProjectileBodies();
    // Gives the trail the clip's path trail, scaled into the projectile; its time, or 0 when not applied.
    static float ConfigureBakedPathTrail(engine::TrailRenderer* target, const BakedWeaponVfxTrail& source,
                                         const ProjectileConfig& config, const std::string& sortingLayerName);
    // What a spread pellet takes from its template for one grade; found is false when the template gives nothing.
    struct SpreadSource {
        std::string path;
        WeaponGrade grade{};
        bool found = false;
        std::shared_ptr<engine::Material> spriteMaterial;
        std::shared_ptr<engine::Material> particleMaterial;
        std::shared_ptr<engine::Material> trailMaterial;
        bool flipX = false;
        bool flipY = false;
        engine::Vector3 position;
        engine::Quaternion rotation = engine::Quaternion::Identity();
        engine::Vector3 scale = engine::Vector3::One();
    };
    static SpreadSource ResolveSpreadSource(const std::string& path, WeaponGrade grade);
    void ApplySpreadProjectileSource(engine::SpriteRenderer* target, const ProjectileConfig& config);
    void ApplyMaxParticleSizeScale(float scale);
    // Whether the cached particle system lies below another one.
    bool HasParentParticle(int index) const;

    // Configuration of each bound part.
    void ApplyCore(const ProjectileConfig& config, const std::string& layer);
    void ApplyGlow(const ProjectileConfig& config, const std::string& layer, Kind kind);
    void ApplyStreak(const ProjectileConfig& config, const std::string& layer, Kind kind);
    void ApplyTrails(const ProjectileConfig& config, const std::string& layer);
    void ApplyParticles(const ProjectileConfig& config, const std::string& layer, Kind kind);
    // Places a part unless it sits on this component's own object.
    void SetVisualLocalPosition(engine::Component* part, engine::Vector3 position);
    void SetVisualLocalRotation(engine::Component* part, engine::Quaternion rotation);
    void SetVisualLocalScale(engine::Component* part, engine::Vector3 scale);

    void HideStandardVisuals();
    void SetCoreEnabled(bool enabled);
    void SetGlowAndStreakActive(bool active);
    void StopTrailsEmitting();
    void StopParticles(engine::ParticleSystemStopBehavior behavior);
    void LeaveBatches();

    engine::Ref<InGamePoolItem> poolItem_;  // none for an object the pool did not make
    engine::Ref<engine::SpriteRenderer> core_;
    engine::Ref<engine::SpriteRenderer> glow_;
    engine::Ref<engine::SpriteRenderer> streak_;
    engine::Ref<engine::TrailRenderer> trail_;
    engine::Ref<engine::TrailRenderer> secondaryTrail_;
    engine::Ref<engine::ParticleSystem> smoke_;
    engine::Ref<engine::ParticleSystem> spark_;
    bool particlesPlayed_ = false;  // smoke or spark played since they were last stopped and cleared
    engine::ObjectHandle externalVfx_;
    Asset<BakedWeaponVfxClip> bakedExternalClip_;
    ProjectileConfig bakedExternalConfig_;
    std::vector<engine::Ref<engine::Renderer>> externalRenderers_;
    // Per renderer: the authored maximum particle size of a particle renderer, -1 for any other.
    std::vector<float> externalMaxParticleSizes_;
    std::vector<engine::Ref<engine::ParticleSystem>> externalParticles_;
    std::vector<bool> externalParticleHasParentParticle_;
    std::vector<engine::Ref<engine::TrailRenderer>> externalTrails_;
    std::vector<engine::Ref<engine::AudioSource>> externalAudioSources_;
    std::string externalVfxPath_;
    static constexpr std::int32_t NoSignature = std::numeric_limits<std::int32_t>::min();
    std::int32_t externalRenderingSignature_ = NoSignature;
    bool clearExternalOnFinish_ = false;
    bool preserveExternalTrailOnFinish_ = false;
    bool showCoreDuringPlay_ = true;
    bool beamOnly_ = false;
    ProjectileVfxTheme theme_ = ProjectileVfxTheme::Default;
    bool batchSpreadRenderer_ = false;
    int batchSortingOrder_ = 0;
    engine::Color spreadTrailColor_ = engine::Color::White();
    engine::Color spreadParticleColor_ = engine::Color::White();
    // Grade-coloured materials of the pellet's template; none when it gives none.
    std::shared_ptr<engine::Material> spreadTrailSourceMaterial_;
    std::shared_ptr<engine::Material> spreadParticleSourceMaterial_;
    // Resolved at the first fire of a path and grade, so later pellets read no template.
    SpreadSource spreadSource_;
    float spreadTrailRadius_ = 0;
    float spreadTrailWidth_ = 0;
    float spreadTrailTime_ = 0;
    bool useBakedPathTrail_ = false;
    bool useSecondaryBakedPathTrail_ = false;
    float baseTrailTime_ = 0;
    float baseSecondaryTrailTime_ = 0;
    float playbackSpeed_ = 1;
};

}  // namespace quorbit
