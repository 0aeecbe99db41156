#pragma once
// A shot that only flies: straight up at 10 units a second for one second, so its height tells how much
// combat time the projectile system was ticked with, and its visual the effect speed of the last tick. Needs
// the shipped "PF_Projectile" template among the assets. Fire it under a parent no field clears.

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "projectiles/Projectile.h"
#include "projectiles/ProjectileConfig.h"
#include "projectiles/visuals/ProjectileVfx.h"

namespace testing_support {

class ProjectileProbe {
public:
    explicit ProjectileProbe(engine::GameObject& parent) {
        quorbit::ProjectileConfig config;
        config.Key = "Shot_Probe";
        config.Size = {0.3f, 0.2f};
        config.Duration = 1;
        config.MinDuration = 0.01f;
        projectile_ = quorbit::Projectile::Fire(config, {}, {0, 10}, &parent);
        EXPECT_NE(projectile_, nullptr);
    }

    float TickedSeconds() const { return projectile_->GetTransform().Position().y / 10; }
    float PlaybackSpeed() const {
        return projectile_->GetGameObject().GetComponent<quorbit::ProjectileVfx>()->PlaybackSpeed();
    }

private:
    quorbit::Projectile* projectile_ = nullptr;
};

}  // namespace testing_support
