#pragma once
// Fixture for the in-game pool and what builds on it: templates written as JSON assets into a temporary
// assets folder, found by name through the shared resource manager, and the log captured.

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace testing_support {

class PoolFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(assets.Path());
    }

    // Writes the asset at the resource path ("Prefabs/PF_Coin") as a JSON file.
    void Asset(const std::string& path, const std::string& json) const {
        const std::filesystem::path file = assets.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    // Copies the shipped asset file at the path ("Prefabs/UI/UI_Root.json") into the folder.
    void Shipped(const std::string& file) const {
        const std::filesystem::path target = assets.Path() / file;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::filesystem::path(QUORBIT_ASSETS_DIR) / file, target,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A pooled template under "Prefabs/" with a pool item on its top, more components and children.
    void PooledTemplate(const std::string& name, const std::string& components = "",
                        const std::string& children = "") const {
        Asset("Prefabs/" + name, R"({"components": [{"type": "InGamePoolItem"})" +
                                     (components.empty() ? "" : ", " + components) + "], \"children\": [" + children +
                                     "]}");
    }

    TempFolder assets;
    engine::LogCapture log;
};

}  // namespace testing_support
