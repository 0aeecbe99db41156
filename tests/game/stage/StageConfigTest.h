#pragma once
// Tests that read the stage tuning: a temporary assets folder holding a stage runtime configuration,
// by default every section present and empty, so every value is its default.

#include <string>

#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "world/config/StageRuntimeConfig.h"

namespace quorbit {

inline constexpr const char* kDefaultStageConfig =
    R"({"_layout": {}, "_camera": {}, "_flow": {}, "_pool": {}, "_airShooter": {}, "_visual": {}})";

class StageConfigTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        UseStageConfig(kDefaultStageConfig);
    }

    // Replaces the asset's text; the next load reads it.
    void UseStageConfig(const std::string& json) {
        assets_.Set(std::string(StageRuntimeConfig::ResourcePath), json);
        engine::Engine::ResetStatics();
        assets_.Use();
    }

    testing_support::AssetFolder assets_;
};

}  // namespace quorbit
