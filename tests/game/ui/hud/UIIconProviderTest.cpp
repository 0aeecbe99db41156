#include "ui/hud/UIIconProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/resources/ResourceManager.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace quorbit {
namespace {

class UIIconProviderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(assets.Path());
    }
    // A one-slice sheet at the resource path whose slice is named after the path.
    void Sheet(const std::string& path) const {
        const std::filesystem::path file = assets.Path() / (path + ".sprite");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"sprites": [{"name": ")" << path << R"(", "rect": [0, 0, 8, 8]}]})";
    }

    testing_support::TempFolder assets;
};

TEST_F(UIIconProviderTest, IconsComeFromTheIconFolderThenTheSubjugationFolderThenTheBareName) {
    Sheet("Sprites/UI/Icon/A");
    Sheet("Sprites/UI/Contents/Subjugation/A");
    Sheet("Sprites/UI/Contents/Subjugation/B");
    Sheet("C");

    EXPECT_EQ(UIIconProvider::GetSprite("A")->name, "Sprites/UI/Icon/A");
    EXPECT_EQ(UIIconProvider::GetSprite("B")->name, "Sprites/UI/Contents/Subjugation/B");
    EXPECT_EQ(UIIconProvider::GetSprite("C")->name, "C");
    EXPECT_EQ(UIIconProvider::GetSprite("D"), nullptr);
    EXPECT_EQ(UIIconProvider::GetSprite(""), nullptr);
}

TEST_F(UIIconProviderTest, AFoundIconIsKeptWhileAMissIsAskedAgain) {
    Sheet("Sprites/UI/Icon/A");
    const engine::SpriteHandle first = UIIconProvider::GetSprite("A");
    ResourceManager::SharedResources().Clear();
    EXPECT_EQ(UIIconProvider::GetSprite("A"), first);

    EXPECT_EQ(UIIconProvider::GetSprite("Late"), nullptr);
    Sheet("Sprites/UI/Icon/Late");
    ResourceManager::SharedResources().Clear();
    EXPECT_NE(UIIconProvider::GetSprite("Late"), nullptr);
}

}  // namespace
}  // namespace quorbit
