#pragma once
// Fixture for projectiles: the shipped projectile template in a temporary assets folder, a shot config of
// fixed speed, and fired projectiles ticked through the projectile system.

#include <string>

#include "game/presentation/PoolFixture.h"
#include "projectiles/Projectile.h"
#include "projectiles/ProjectileConfig.h"
#include "projectiles/ProjectileSystem.h"

namespace testing_support {

class ProjectileFixture : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        Shipped("Prefabs/InGame/PF_Projectile.json");
    }

    // A straight shot of the speed whose visual lingers 0.2 s.
    static quorbit::ProjectileConfig Shot(float speed = 10, float duration = 0.1f) {
        quorbit::ProjectileConfig config;
        config.Key = "Shot_Test";
        config.Size = {0.3f, 0.2f};
        config.Speed = speed;
        config.Duration = duration;
        config.MinDuration = 0.01f;
        config.LingerTime = 0.2f;
        return config;
    }

    static quorbit::Projectile* Fire(const quorbit::ProjectileConfig& config, engine::Vector3 to,
                                     engine::GameObject* parent = nullptr, engine::Vector3 from = {}) {
        return quorbit::Projectile::Fire(config, from, to, parent);
    }
    // Ticks the projectile system until the time has passed, in steps of dt.
    static void Run(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) quorbit::ProjectileSystem::Tick(dt, 1);
    }
};

}  // namespace testing_support
