#pragma once
// Fixture for the projectile visual: the shipped projectile template, the platform's shaders, a visual made from the template by hand, and the parts it binds found by child name.

#include <string>

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "engine/render/PlatformShaders.h"
#include "engine/scene/Instantiate.h"
#include "game/projectiles/ProjectileFixture.h"
#include "projectiles/visuals/ProjectileVfx.h"

namespace testing_support {

class ProjectileVfxFixture : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        engine::PlatformShaders::Register();
    }

    // A copy of the template at the resource name, its visual initialised with its own sprite.
    quorbit::ProjectileVfx& Made(const std::string& name = "PF_Projectile") {
        object = &engine::Instantiate(*quorbit::ResourceManager::GetShared<engine::Template>(name));
        quorbit::ProjectileVfx& vfx = *object->GetComponent<quorbit::ProjectileVfx>();
        vfx.Initialize(object->GetComponent<engine::SpriteRenderer>());
        return vfx;
    }

    template <typename T>
    T& Part(const std::string& child) const {
        return *object->FindChild(child)->GetComponent<T>();
    }
    engine::SpriteRenderer& Core() const { return *object->GetComponent<engine::SpriteRenderer>(); }
    bool Active(const std::string& child) const { return object->FindChild(child)->ActiveSelf(); }

    // A standard shot of every colour, with trails, smoke and sparks.
    static quorbit::ProjectileConfig StandardShot() {
        quorbit::ProjectileConfig config = Shot();
        config.VfxTheme = quorbit::ProjectileVfxTheme::Projectile;
        config.CoreColor = {1, 0.9f, 0.8f, 1};
        config.GlowColor = {0.2f, 0.4f, 1, 0.8f};
        config.SmokeColor = {0.5f, 0.5f, 0.5f, 0.4f};
        config.SparkColor = {1, 1, 0, 1};
        config.TrailTime = 0.3f;
        config.TrailWidth = 0.12f;
        config.SortingOrder = 20;
        config.UseSmoke = config.UseSpark = true;
        config.ParticleRateScale = config.BurstParticleScale = 1;
        return config;
    }

    engine::GameObject* object = nullptr;
};

}  // namespace testing_support
