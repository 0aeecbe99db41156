// Effect templates by path, and turning a live copy into a pure visual with flat, quiet sounds.

#include <map>

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "core/resources/ThemeAssetFields.h"
#include "engine/core/Statics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"

namespace quorbit::ProjectileExternalVfxUtility {
namespace {

// The first answer per path, a miss included.
std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>>& TemplateCache() {
    static std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> cache;
    return cache;
}

void ResetStatics() { TemplateCache().clear(); }

ENGINE_REGISTER_STATICS(Game, &ResetStatics);

// The engine's own parts that a visual keeps, each handled by its own step; any other component is
// gameplay behaviour that a pure visual must not run.
bool IsScript(const engine::Component& component) {
    // A component counts as a script when it is none of the listed types, so a new kind of engine
    // part that visuals should keep must be added here, or PrepareVisualOnly switches it off.
    return !dynamic_cast<const engine::Renderer*>(&component) &&
           !dynamic_cast<const engine::ParticleSystem*>(&component) &&
           !dynamic_cast<const engine::AudioSource*>(&component) &&
           !dynamic_cast<const engine::Collider2D*>(&component) &&
           !dynamic_cast<const engine::Rigidbody2D*>(&component) && !dynamic_cast<const engine::Rigidbody*>(&component);
}

}  // namespace

std::shared_ptr<const engine::Template> Template(const std::string& path) {
    if (ThemeAssetFields::IsBlank(path)) return nullptr;
    auto& cache = TemplateCache();
    // A hit may hold null: a path that failed to load once is not tried again until the cache is
    // cleared.
    if (const auto hit = cache.find(path); hit != cache.end()) return hit->second;
    auto loaded = ResourceManager::GetShared<engine::Template>(path);
    cache.emplace(path, loaded);
    return loaded;
}

// Leaves the instance with nothing that acts on the game: scripts and colliders off, bodies still,
// particles without contacts, trails empty. Renderers and sounds are not switched here;
// ApplyRendering and PrepareAudio do that.
void PrepareVisualOnly(engine::GameObject* root) {
    if (!root) return;
    for (engine::Component* component : root->GetComponentsInChildren<engine::Component>())
        if (IsScript(*component)) component->SetEnabled(false);
    for (engine::Collider2D* collider : root->GetComponentsInChildren<engine::Collider2D>()) collider->SetEnabled(false);
    for (engine::Rigidbody2D* body : root->GetComponentsInChildren<engine::Rigidbody2D>()) {
        // Speed is cleared along with the switch to kinematic, so that the body does not carry on
        // with motion left from before and drift away from the projectile.
        body->velocity = {};
        body->angularVelocity = 0;
        body->bodyType = engine::RigidbodyType2D::Kinematic;
    }
    for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>()) {
        body->velocity = {};
        body->angularVelocity = {};
        body->isKinematic = true;
    }
    for (engine::ParticleSystem* ps : root->GetComponentsInChildren<engine::ParticleSystem>()) {
        // The pierce continuation keeps its authored scaling.
        if (!HasAncestorNamed(ps->GetGameObject(), "EnergyTrails02"))
            ps->main.scalingMode = engine::ParticleSystemScalingMode::Hierarchy;
        // Particles keep advancing while off screen, so an effect that comes into view is already
        // at the right stage.
        ps->main.cullingMode = engine::ParticleSystemCullingMode::AlwaysSimulate;
        ps->collision.enabled = false;
        ps->trigger.enabled = false;
    }
    for (engine::TrailRenderer* trail : root->GetComponentsInChildren<engine::TrailRenderer>()) {
        // Keeps the trail's object alive when the trail fades, which matters for an instance that
        // is used again.
        trail->autodestruct = false;
        // Emission stays off until other code turns it on; clearing afterwards drops points
        // already laid, which would otherwise draw a streak from the old position.
        trail->emitting = false;
        trail->Clear();
    }
}

// Call it once per instance: the volume is multiplied in place, so a second call would make the
// sounds quieter again. The returned pointers do not own the sources and are good only while the
// instance lives.
std::vector<engine::AudioSource*> PrepareAudio(engine::GameObject* root) {
    if (!root) return {};
    std::vector<engine::AudioSource*> sources = root->GetComponentsInChildren<engine::AudioSource>();
    for (engine::AudioSource* source : sources) {
        // Set before the source is enabled below, so that enabling it does not start the sound.
        source->playOnAwake = false;
        // A blend of 0 makes the sound flat, with the same loudness wherever the projectile is.
        source->spatialBlend = 0;
        source->dopplerLevel = 0;
        source->volume *= ProjectileAudioVolumeScale;
        source->Stop();
        source->SetEnabled(true);
    }
    return sources;
}

}  // namespace quorbit::ProjectileExternalVfxUtility
