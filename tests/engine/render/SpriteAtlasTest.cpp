/*
 * Writes sprite sheets and atlases as JSON into a test asset folder and reads them back through
 * SpriteAtlas and SpriteAssets. Both kinds hold the same sort of record and are told apart by file
 * extension. An atlas is searched by sprite name, while a sheet comes back as a list in stored
 * order. Bad entries are skipped one by one, but a file that can't be parsed gives nothing at all.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteAssets.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class SpriteAtlasTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
    }

    // Keeps the order and any repeats, so comparing the names also checks the order of the
    // sprites.
    static std::vector<std::string> NamesOf(const std::vector<SpriteHandle>& sprites) {
        std::vector<std::string> names;
        for (const SpriteHandle& sprite : sprites) names.push_back(sprite->name);
        return names;
    }

    testing_support::AssetFolder assets_;
};

TEST_F(SpriteAtlasTest, ReadsItsSpritesAndFindsThemByName) {
    // Of the four entries, the second repeats a name, the third is a bare number and the last has
    // no name. The repeated name still counts as a sprite, which gives three.
    assets_.Set(
        "Atlases/Weapon",
        R"({"sprites": [{"name": "Gun", "rect": [2, 4, 64, 32], "pivot": {"x": 0.5, "y": 0}, "pixelsPerUnit": 64},
                                {"name": "Gun", "rect": [0, 0, 1, 1]}, 7, {"rect": [0, 0, 8, 8]}]})",
        ".spriteatlas");
    const auto atlas = SpriteAtlas::Load("Atlases/Weapon");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->SpriteCount(), 3u);  // the entry that is not an object is skipped
    const SpriteHandle gun = atlas->GetSprite("Gun");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->rect, (Rect{2, 4, 64, 32}));  // the first of a name
    EXPECT_FLOAT_EQ(gun->pivot.y, 0);
    // The width is 64 pixels at 64 pixels per unit, so 1 unit.
    EXPECT_FLOAT_EQ(gun->UnitSize().x, 1);
    EXPECT_TRUE(atlas->GetSprite("Weapon"));  // a nameless sprite takes the file's name
    EXPECT_FALSE(atlas->GetSprite("Knife"));
}

TEST_F(SpriteAtlasTest, MissingOrMalformedFilesReadAsNone) {
    LogCapture log;
    assets_.Set("Atlases/Broken", "{", ".spriteatlas");
    // Written without the atlas extension, so the atlas loader doesn't find it even though its
    // content would parse.
    assets_.Set("Atlases/Text", R"({"sprites": []})");  // another kind of asset
    EXPECT_FALSE(SpriteAtlas::Load("Atlases/Broken"));
    EXPECT_TRUE(log.Contains("Atlases/Broken"));
    EXPECT_FALSE(SpriteAtlas::Load("Atlases/Text"));
    // A path that climbs out with two dots gives nothing, like a missing file.
    EXPECT_FALSE(SpriteAtlas::Load("../Atlases/Broken"));
    // A missing sheet is an empty list and not a null, so callers can loop over it directly.
    EXPECT_TRUE(SpriteAssets::LoadSheet("Sprites/None").empty());
}

TEST_F(SpriteAtlasTest, LoadAllGivesTheSheetAtThePathThenTheSheetsUnderItsFolder) {
    // The names are stored out of alphabetical order to show that a sheet isn't sorted.
    assets_.Set("Sprites/Boss", R"({"sprites": [{"name": "Boss_1"}, {"name": "Boss_0"}]})", ".sprite");
    // This sheet is written before A but is expected after it, so the sheets in the folder follow
    // path order and not the order of writing. Its nameless sprite takes the name Two from the
    // file.
    assets_.Set("Sprites/Boss/B/Two", R"({"sprites": [{}]})", ".sprite");
    assets_.Set("Sprites/Boss/A", R"({"sprites": [{"name": "A_0"}]})", ".sprite");
    // The atlas lies in the same folder, but its sprite must not appear, as only sheets are
    // gathered.
    assets_.Set("Sprites/Boss/Atlas", R"({"sprites": [{"name": "Packed"}]})", ".spriteatlas");
    EXPECT_EQ(NamesOf(SpriteAssets::LoadSheet("Sprites/Boss")), (std::vector<std::string>{"Boss_1", "Boss_0"}));
    EXPECT_EQ(NamesOf(SpriteAssets::LoadAll("Sprites/Boss")),
              (std::vector<std::string>{"Boss_1", "Boss_0", "A_0", "Two"}));
}

TEST_F(SpriteAtlasTest, SpritesKeepTheirMeshOutlineAndAnAtlasMarksItsOwnPacked) {
    // One record is stored as both a sheet and an atlas, so a difference in the packed flag can
    // come only from the kind of file. The point with one number and the text are the malformed
    // ones.
    const std::string record =
        R"({"sprites": [{"name": "Tight", "vertices": [[-0.5, 0.25], [0.5, -0.25], [1], "x"]}, {"name": "Quad"}]})";
    assets_.Set("Sprites/Tight", record, ".sprite");
    assets_.Set("Atlases/Tight", record, ".spriteatlas");

    const std::vector<SpriteHandle> sheet = SpriteAssets::LoadSheet("Sprites/Tight");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[0]->vertices, (std::vector<Vector2>{{-0.5f, 0.25f}, {0.5f, -0.25f}}));  // malformed points skipped
    EXPECT_TRUE(sheet[1]->vertices.empty());
    EXPECT_FALSE(sheet[0]->packed);
    const auto atlas = SpriteAtlas::Load("Atlases/Tight");
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->GetSprite("Tight")->packed);
}

}  // namespace
}  // namespace engine
