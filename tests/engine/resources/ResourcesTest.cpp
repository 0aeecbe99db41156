/*
 * Checks how asset paths are turned into files under a root folder, and what comes back when that
 * fails. Paths are relative to the root and carry no extension, and a failed lookup gives an empty
 * result instead of an exception. Tests read the fixtures folder set in SetUp, except one that
 * builds its own tree and moves the root there.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string_view>

#include "engine/core/Log.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using engine::Resources;

class ResourcesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
    }
};

TEST_F(ResourcesTest, TextAssetResolvesWithoutItsExtension) {
    const auto asset = Resources::LoadText("Data/Weapon");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name, "Weapon");
    EXPECT_EQ(asset->text, "id,name\n1,a\n");
}

TEST_F(ResourcesTest, MissesAndPathsOutsideTheFolderReadAsNone) {
    // The third path leads back to the existing Weapon asset but is refused for climbing out of
    // the root. The last names that asset with its extension, which is not part of an asset path.
    for (const char* path : {"Data/Nothing", "", "../resources/Data/Weapon", "/etc/passwd", "Data/Weapon.csv"})
        EXPECT_FALSE(Resources::LoadText(path)) << path;
}

TEST_F(ResourcesTest, LoadAllWalksSubFoldersInPathOrder) {
    const auto assets = Resources::LoadAllText("Data");
    // Order goes by the whole path, so the files in Waves come before Weapon: "Wa" sorts ahead of
    // "We".
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_EQ(assets[0].path, "Data/Waves/A");
    EXPECT_EQ(assets[1].path, "Data/Waves/B");
    EXPECT_EQ(assets[2].path, "Data/Weapon");
    EXPECT_TRUE(Resources::LoadAllText("Missing").empty());
}

TEST_F(ResourcesTest, ListedPathsNameEachAssetOnceWhateverItsExtensions) {
    testing_support::TempFolder assets;
    // The two Hit files share one path, and Hit.x.mp3 loses just its last extension. Notes.txt has
    // an unlisted extension and Step.wav lies in another folder, so neither is listed.
    for (const char* file : {"Audio/Hit.wav", "Audio/Hit.ogg", "Audio/Hit.x.mp3", "Audio/Loop/Theme.mp3",
                             "Audio/Notes.txt", "Other/Step.wav"}) {
        std::filesystem::create_directories((assets.Path() / file).parent_path());
        std::ofstream(assets.Path() / file) << "x";
    }
    Resources::SetRoot(assets.Path());
    constexpr std::array<std::string_view, 3> audio{".wav", ".ogg", ".mp3"};
    EXPECT_EQ(Resources::ListPaths("Audio", audio),
              (std::vector<std::string>{"Audio/Hit", "Audio/Hit.x", "Audio/Loop/Theme"}));
    for (const char* folder : {"Missing", "../Audio", "/"})
        EXPECT_TRUE(Resources::ListPaths(folder, audio).empty()) << folder;
}

TEST_F(ResourcesTest, JsonKeepsMemberOrderAndReportsBrokenText) {
    const auto json = Resources::LoadJson("Config/Game");
    ASSERT_TRUE(json);
    // Having b ahead of a shows that members are not sorted by name.
    EXPECT_EQ(json->dump(), R"({"b":1,"a":2})");

    engine::LogCapture log;
    EXPECT_FALSE(Resources::LoadJson("Config/Broken"));
    EXPECT_TRUE(log.Contains("[Resources] Not valid JSON: 'Config/Broken'."));
}

}  // namespace
