/*
 * Checks where the backdrop puts its tiles in each tiling mode. The flags given at configuration
 * choose the tiles and what they are anchored to, the camera's view sets their scale, and the
 * world motion scrolls or turns them. Sizes and positions are set by a frame rather than by the
 * configuration, so each placement test configures, sets the motion, runs at least one frame and
 * only then reads the tiles.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "game/stage/backdrop/ScrollingBackgroundTest.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;
using ScrollingBackgroundTilingTest = ScrollingBackgroundTest;

// Lists the names of a square grid with rows outermost and the lowest row first: range 1 gives 9
// names from Tile_-1_-1, Tile_0_-1 on, and range 2 gives 25.
std::vector<std::string> GridNames(int range) {
    std::vector<std::string> names;
    for (int row = -range; row <= range; ++row)
        for (int column = -range; column <= range; ++column)
            names.push_back("Tile_" + std::to_string(column) + "_" + std::to_string(row));
    return names;
}

TEST_F(ScrollingBackgroundTilingTest, EachModeMakesItsTilesRowsFirst) {
    struct Case {
        const char* name;
        BackdropFlags flags;
        std::vector<std::string> tiles;
    };
    const std::vector<std::string> strip{"Tile_-1_0", "Tile_0_0", "Tile_1_0"};
    // Where several flags are set, the three-tile map wins over the single tile, and that over
    // world locking.
    const Case cases[] = {
        {"Scrolling", {}, GridNames(1)},
        {"WorldLocked", {.worldLocked = true}, GridNames(2)},
        {"SingleTile", {.singleTile = true}, {"Tile_0_0"}},
        {"SingleTileWinsOverWorldLocked", {.worldLocked = true, .singleTile = true}, {"Tile_0_0"}},
        {"ThreeTileMap", {.horizontalThreeTileMap = true}, strip},
        {"ThreeTileMapWinsOverBoth", {.worldLocked = true, .singleTile = true, .horizontalThreeTileMap = true}, strip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Configure({Layer("Tall")}, c.flags);
        ASSERT_EQ(backdrop_->GetGameObject().ChildCount(), 1);
        const engine::GameObject& holder = Holder();
        EXPECT_EQ(holder.Name(), "ScrollingBackground_0");
        std::vector<std::string> names;
        for (int i = 0; i < holder.ChildCount(); ++i) names.push_back(holder.Child(i)->Name());
        // Comparing the lists in order checks the order of creation as well as the set of tiles.
        EXPECT_EQ(names, c.tiles);
        TearDown();
    }
}

TEST_F(ScrollingBackgroundTilingTest, TilesCoverTheViewAtAnyAspect) {
    struct Case {
        const char* name;
        float size, aspect, layerScale;
        // The tile scale expected: the larger of view width / 4 and view height / 8, but at least
        // 1, times the layer's scale, which counts as at least 0.1. For the wide view 30 / 4 = 7.5
        // beats 20 / 8 = 2.5.
        float cover;
    };
    const Case cases[] = {
        {"SpriteSmallerThanTheView", 10, 0.5f, 1, 2.5f},  // a 4 x 8 sprite in a 10 x 20 view
        {"WideView", 10, 1.5f, 1, 7.5f},                  // 30 x 20: the width decides
        {"LayerScale", 10, 0.5f, 2, 5},
        {"TinyView", 1, 0.5f, 1, 1},  // 1 x 2: never below the sprite's own size
        {"ScaleBelowATenth", 1, 0.5f, 0.05f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        camera_->orthographicSize = c.size;
        camera_->SetAspect(c.aspect);
        Configure({Layer("Tall", {{"_scale", c.layerScale}})});
        // A travel speed of 0 keeps scrolling out of the placement.
        backdrop_->SetWorldMotion(0, 0);
        Frame();

        const engine::SpriteRenderer& centre = Tile(Holder(), 0, 0);
        ExpectNear(centre.GetTransform().LocalScale(), {c.cover, c.cover, 1});
        const engine::Vector3 drawn = centre.WorldBounds().Size();
        EXPECT_NEAR(drawn.x, 4 * c.cover, 1e-4f);
        EXPECT_NEAR(drawn.y, 8 * c.cover, 1e-4f);
        // Neighbours stand exactly one drawn tile apart, so they neither overlap nor leave a gap.
        ExpectNear(TilePosition(1, 0) - TilePosition(0, 0), {4 * c.cover, 0, 0});
        ExpectNear(TilePosition(0, 1) - TilePosition(0, 0), {0, 8 * c.cover, 0});
        TearDown();
    }
}

TEST_F(ScrollingBackgroundTilingTest, ScrollingMovesTheTilesAgainstTheDirectionOfTravel) {
    struct Case {
        const char* name;
        Vector3 direction;
        // A negative speed leaves the layer its own scroll speed; 0 or more replaces it.
        float travelSpeed;
        nlohmann::json layer;
        Vector3 shift;  // after 2.5 s
    };
    // The shift is speed x multiplier x 2.5 s against the normalised direction: "Multiplier" gives
    // 0.4 x 2 x 2.5 = 2 units down. A multiplier below 0 counts as 0 and does not reverse the
    // scroll.
    const Case cases[] = {
        {"OwnSpeed", {0, 1, 0}, -1, nlohmann::json::object(), {0, -2.5f, 0}},
        {"NoDirectionIsUp", {0, 0, 0}, -1, nlohmann::json::object(), {0, -2.5f, 0}},
        {"DirectionNormalised", {3, 0, 0}, -1, nlohmann::json::object(), {-2.5f, 0, 0}},
        {"OwnSlowerSpeed", {0, 1, 0}, -1, {{"_scrollSpeed", 0.4}}, {0, -1, 0}},
        {"TravelSpeedOverridesTheLayers", {0, 1, 0}, 0.4f, {{"_scrollSpeed", 3}}, {0, -1, 0}},
        {"Multiplier", {0, 1, 0}, 0.4f, {{"_scrollMultiplier", 2}}, {0, -2, 0}},
        {"Stopped", {0, 1, 0}, 0, nlohmann::json::object(), {0, 0, 0}},
        {"NegativeMultiplierStops", {0, 1, 0}, -1, {{"_scrollMultiplier", -1}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        camera_->orthographicSize = 5;  // a 5 x 10 view: 5 x 10 tiles of "Fit"
        backdrop_->Configure(*camera_, c.direction, std::vector{Layer("Fit", c.layer)}, 1, false, false, false);
        backdrop_->SetWorldMotion(0, c.travelSpeed);
        // The first frame places and sizes the tiles; the start is read after it, so its own 0.1 s
        // does not count towards the shift.
        Frame(0.1);
        const Vector3 start = TilePosition(0, 0);
        Frames(25, 0.1);
        ExpectNear(TilePosition(0, 0) - start, c.shift, 1e-3f);
        TearDown();
    }
}

TEST_F(ScrollingBackgroundTilingTest, AScrolledTileComesBackAfterATileOfTravel) {
    camera_->orthographicSize = 5;
    Configure({Layer("Fit")});
    Frame(0.1);
    const Vector3 start = TilePosition(0, 0);
    Frames(100, 0.1);  // 10 s at 1 unit a second across 10-high tiles
    ExpectNear(TilePosition(0, 0), start, 1e-3f);
    // One more second moves the tile one unit down, which shows that it came back by wrapping and
    // was not standing still.
    Frames(10, 0.1);
    ExpectNear(TilePosition(0, 0), start - Vector3{0, 1, 0}, 1e-3f);
}

TEST_F(ScrollingBackgroundTilingTest, FixedModesPlaceTheirTilesOnThePlaneByTheirOwnAnchor) {
    struct Case {
        const char* name;
        BackdropFlags flags;
        Vector3 atFirst;  // the camera at (3, 4, -10)
        Vector3 moved;    // the camera at (12, 25, -10)
    };
    // The world-locked centre tile is the grid place nearest the camera: x runs 1, 11, 21 and y
    // runs 2, 22, so a camera at (12, 25) gets (11, 22). The single tile is the camera's position
    // plus the offset, (12 + 1, 25 + 2). The three-tile map leaves the offset out.
    const Case cases[] = {
        // 10 x 20 tiles on the world grid through the offset (1, 2).
        {"WorldLocked", {.worldLocked = true}, {1, 2, 0}, {11, 22, 0}},
        {"SingleTile", {.singleTile = true}, {4, 6, 0}, {13, 27, 0}},
        // Around the camera as it stood at the configuration.
        {"ThreeTileMap", {.horizontalThreeTileMap = true}, {3, 4, 0}, {3, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The camera moves before the configuration because the three-tile map takes its centre
        // from it at that moment.
        MoveCamera({3, 4, -10});
        Configure({Layer("Tall", {{"_offset", {{"x", 1}, {"y", 2}}}})}, c.flags);
        backdrop_->SetWorldMotion(0, 5);  // fixed tiles never scroll
        Frames(3, 0.1);
        ExpectNear(TilePosition(0, 0), c.atFirst);
        MoveCamera({12, 25, -10});
        Frames(3, 0.1);
        ExpectNear(TilePosition(0, 0), c.moved);
        TearDown();
    }
}

TEST_F(ScrollingBackgroundTilingTest, OnlyTheThreeTileMapReportsWorldBoundsOnceItsTilesHaveASize) {
    MoveCamera({2, 3, -10});
    Configure({Layer("Tall")}, {.horizontalThreeTileMap = true});
    // The tiles have no size before their first frame, so there are no bounds to give yet.
    EXPECT_EQ(backdrop_->TryGetWorldBounds(), std::nullopt);
    // Three tiles 10 wide reach from 2 - 15 = -13 over 30 units, and one tile 20 high reaches up
    // from 3 - 10 = -7.
    Frame();
    // Three 10 x 20 tiles around (2, 3).
    EXPECT_EQ(backdrop_->TryGetWorldBounds(), (engine::Rect{-13, -7, 30, 20}));
    // The map stays where it was configured, so its bounds do not follow the camera.
    MoveCamera({40, 0, -10});
    Frame();
    EXPECT_EQ(backdrop_->TryGetWorldBounds(), (engine::Rect{-13, -7, 30, 20}));

    for (const BackdropFlags flags :
         {BackdropFlags{}, BackdropFlags{.worldLocked = true}, BackdropFlags{.singleTile = true}}) {
        SetUp();
        Configure({Layer("Tall")}, flags);
        Frame();
        EXPECT_EQ(backdrop_->TryGetWorldBounds(), std::nullopt);
        TearDown();
    }
}

TEST_F(ScrollingBackgroundTilingTest, TheWorldMotionsRotationTurnsTheBackdropAboutTheCamera) {
    MoveCamera({3, 4, -10});
    Configure({Layer("Tall")});
    // A quarter turn anticlockwise with the scroll stopped, so only the rotation moves the tiles.
    backdrop_->SetWorldMotion(90, 0);
    Frame();
    // The tile one to the right of the camera's, 10 wide, is turned to stand above it.
    ExpectNear(TilePosition(1, 0), {3, 14, 0});
    // The tile above, 20 high, swings to the left: 3 - 20 = -17.
    ExpectNear(TilePosition(0, 1), {-17, 4, 0});
    // The tiles turn themselves too; moving only their centres would leave their edges unaligned.
    EXPECT_LT(
        engine::Quaternion::Angle(Tile(Holder(), 1, 0).GetTransform().Rotation(), engine::Quaternion::Euler(0, 0, 90)),
        0.1f);
}

}  // namespace
}  // namespace quorbit
