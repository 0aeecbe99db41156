#pragma once
// Projectile tests start from an empty assets folder, so no effect tuning or baked clip applies unless a
// test writes one.

#include <string>

#include <nlohmann/json.hpp>

#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace quorbit::testing_projectiles {

class ProjectileAssetTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
    }

    // Writes the weapon effect tuning with these entries.
    void Tuning(const nlohmann::json& entries) const {
        assets_.Set("Config/WeaponVfxTuning", nlohmann::json{{"_entries", entries}}.dump());
    }

    testing_support::AssetFolder assets_;
};

}  // namespace quorbit::testing_projectiles
