/*
 * Configures the backdrop again and again and checks which layers stay, which fade and which go.
 * The first art shows at once; different art is added as new holders behind the old ones in child
 * order and cross-fades over 0.75 s, after which the old holders are destroyed; the same art
 * leaves its holders alone. Because fading holders stay children until then, the tests read the
 * child count and index to tell old from new, before or after running frames. The last test runs
 * the controller on the shipped assets instead of the temporary ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneGraph.h"
#include "game/stage/backdrop/ScrollingBackgroundTest.h"
#include "stage/backdrop/IStageBackdropLayout.h"
#include "stage/backdrop/StageScrollingBackgroundController.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;
using ScrollingBackgroundConfigureTest = ScrollingBackgroundTest;

// Reads the first tile as a sample of the whole layer, so the holder must have at least one tile.
float AlphaOf(const engine::GameObject& holder) {
    return holder.Child(0)->GetComponent<engine::SpriteRenderer>()->color.a;
}
const std::string& SpriteOf(const engine::GameObject& holder) {
    return holder.Child(0)->GetComponent<engine::SpriteRenderer>()->sprite->name;
}

TEST_F(ScrollingBackgroundConfigureTest, TheFirstConfigurationShowsEveryLayerWithASpriteAtOnce) {
    const nlohmann::json tinted{{"_color", {{"r", 1}, {"g", 0.5}, {"b", 0.25}, {"a", 0.8}}}, {"_sortingOrder", -300}};
    // The middle layer comes from an empty object and so has no sprite.
    Configure({Layer("Tall", tinted), ScrollingBackgroundLayer::FromJson(nlohmann::json::object()), Layer("Other")});

    // The layer without a sprite is skipped; the others keep their index in the preset.
    ASSERT_EQ(backdrop_->GetGameObject().ChildCount(), 2);
    EXPECT_EQ(Holder(0).Name(), "ScrollingBackground_0");
    EXPECT_EQ(Holder(1).Name(), "ScrollingBackground_2");
    const engine::SpriteRenderer& front = Tile(Holder(0), 1, -1);
    EXPECT_EQ(front.sprite->name, "Tall");
    ExpectNear(front.color, {1, 0.5f, 0.25f, 0.8f});
    EXPECT_EQ(front.sortingOrder, -300);
    // Later layers draw behind earlier ones.
    EXPECT_EQ(Tile(Holder(1), 1, -1).sortingOrder, -502);
    // No frame has run yet, so full alpha here means there was no fade in.
    EXPECT_EQ(AlphaOf(Holder(1)), 1);
    Frames(60);
    // The tint's own alpha of 0.8 is what a fully shown layer has, not 1.
    EXPECT_FLOAT_EQ(Tile(Holder(0), -1, 1).color.a, 0.8f);
}

TEST_F(ScrollingBackgroundConfigureTest, NewArtCrossFadesAlongTheSmoothstepAndDropsTheOldLayers) {
    Configure({Layer("Tall")});
    Frame(0.1);
    Configure({Layer("Other")});
    // The new holder is added after the old one, so index 0 is the old art until it is dropped.
    ASSERT_EQ(backdrop_->GetGameObject().ChildCount(), 2);
    engine::GameObject& old = Holder(0);
    engine::GameObject& fresh = Holder(1);
    EXPECT_EQ(SpriteOf(old), "Tall");
    EXPECT_EQ(SpriteOf(fresh), "Other");
    EXPECT_EQ(AlphaOf(old), 1);
    EXPECT_EQ(AlphaOf(fresh), 0);  // invisible before its first frame

    Frame(0.1875);  // a quarter of 0.75 s: 3 x 0.25² - 2 x 0.25³
    EXPECT_NEAR(AlphaOf(fresh), 0.15625f, 1e-5f);
    EXPECT_NEAR(AlphaOf(old), 0.84375f, 1e-5f);
    // Now 0.5625 s, three quarters of the fade: 3 x 0.5625 - 2 x 0.421875 = 0.84375, the mirror of
    // the first quarter.
    Frame(0.375);
    EXPECT_NEAR(AlphaOf(fresh), 0.84375f, 1e-5f);
    EXPECT_NEAR(AlphaOf(old), 0.15625f, 1e-5f);

    // The total reaches 0.75 s, and the old holder is gone by the end of this same frame.
    Frame(0.1875);
    EXPECT_EQ(AlphaOf(fresh), 1);
    ASSERT_EQ(backdrop_->GetGameObject().ChildCount(), 1);
    EXPECT_EQ(&Holder(0), &fresh);
}

TEST_F(ScrollingBackgroundConfigureTest, TheSameArtKeepsItsLayersAndTheirScroll) {
    struct Case {
        const char* name;
        std::vector<std::string> again;
        BackdropFlags flags;
        bool kept;
    };
    // Art counts as the same only if the sprites, their order, their number and the tiling flags
    // all agree.
    const Case cases[] = {
        {"SameSprites", {"Tall", "Fit"}, {}, true},
        {"SameSpritesOtherFlags", {"Tall", "Fit"}, {.worldLocked = true}, false},
        {"OtherOrder", {"Fit", "Tall"}, {}, false},
        {"OneLayerFewer", {"Tall"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Configure({Layer("Tall"), Layer("Fit")});
        // One second of scrolling, so a rebuilt layer could not pass for the kept one by position.
        Frames(10, 0.1);
        const Vector3 scrolled = TilePosition(0, 0);
        MoveCamera({5, 5, -10});  // a kept layer keeps its own map centre too
        std::vector<ScrollingBackgroundLayer> again;
        for (const std::string& sprite : c.again) again.push_back(Layer(sprite));
        // Stage 7 instead of 1: a new stage number alone does not make new art.
        Configure(again, c.flags, 7);

        // Replaced layers stay beside the new ones until a fade ends, so "OneLayerFewer" gives 2 +
        // 1 = 3 holders.
        EXPECT_EQ(backdrop_->GetGameObject().ChildCount(), c.kept ? 2 : 2 + static_cast<int>(again.size()));
        EXPECT_EQ(AlphaOf(Holder(0)), 1);
        if (c.kept) {
            // Back at the first camera position, only the scroll of one more 0.1 s frame at 1 unit
            // a second is left to see.
            MoveCamera({0, 0, -10});
            Frame(0.1);
            ExpectNear(TilePosition(0, 0), scrolled - Vector3{0, 0.1f, 0}, 1e-4f);
        }
        TearDown();
    }
}

TEST_F(ScrollingBackgroundConfigureTest, EachStagePicksItsChaptersSprite) {
    // The chapter list takes the place of the layer's own sprite: "Tall" is not drawn for the
    // stages below.
    const nlohmann::json chapters{{"_stageSprites", {"Sprites/Test/Fit", "Sprites/Test/Other"}}};
    Configure({Layer("Tall", chapters)}, {}, 5);
    EXPECT_EQ(SpriteOf(Holder(0)), "Fit");
    // No frame runs between the configurations, so "Fit" is still holder 0 and the new art is
    // holder 1.
    Configure({Layer("Tall", chapters)}, {}, 6);
    EXPECT_EQ(SpriteOf(Holder(1)), "Other");
    Configure({Layer("Tall", chapters)}, {}, 40);  // later chapters keep the last one
    // Stage 40 picks "Other" once more, which is the art already showing, so no third holder is
    // made.
    EXPECT_EQ(backdrop_->GetGameObject().ChildCount(), 2);
}

TEST_F(ScrollingBackgroundConfigureTest, WithoutATileTemplateALayerIsLoggedAndStillFadesOut) {
    assets_.Erase("Prefabs/InGame/PF_BgTile");
    engine::LogCapture log;
    Configure({Layer("Tall")});
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[ScrollingBackground] PF_BgTile prefab not found."});
    ASSERT_EQ(backdrop_->GetGameObject().ChildCount(), 1);
    // The holder is made even though it gets no tiles, which lets the next art replace it as
    // usual.
    EXPECT_EQ(Holder().ChildCount(), 0);

    Configure({Layer("Other")});
    // 0.8 s, just past the 0.75 s fade.
    Frames(8, 0.1);
    EXPECT_EQ(backdrop_->GetGameObject().ChildCount(), 1);
    EXPECT_EQ(backdrop_->TryGetWorldBounds(), std::nullopt);
}

TEST_F(ScrollingBackgroundConfigureTest, OldArtFadesOutEvenWhenTheNewArtHasNoLayer) {
    Configure({Layer("Tall")});
    Configure({});
    Frames(8, 0.1);
    EXPECT_EQ(backdrop_->GetGameObject().ChildCount(), 0);
}

TEST_F(ScrollingBackgroundConfigureTest, ClearDropsEveryLayerAndTheNextArtShowsAtOnce) {
    Configure({Layer("Tall")});
    // The three-tile map is the mode that reports bounds, so the check after clearing has
    // something to lose.
    Configure({Layer("Other")}, {.horizontalThreeTileMap = true});
    Frame();
    backdrop_->Clear();
    // Destroyed holders leave at the end of a frame.
    Frame();
    EXPECT_EQ(backdrop_->GetGameObject().ChildCount(), 0);
    EXPECT_EQ(backdrop_->TryGetWorldBounds(), std::nullopt);

    Configure({Layer("Fit")});
    EXPECT_EQ(AlphaOf(Holder()), 1);
}

TEST_F(ScrollingBackgroundConfigureTest, WithoutItsCameraTheBackdropPlacesNothing) {
    Configure({Layer("Tall")});
    // With scrolling on, tiles would move in each frame in which they were still being placed.
    backdrop_->SetWorldMotion(0, 1);
    engine::SceneGraph::Destroy(&camera_->GetGameObject());
    Frame();  // the camera goes at the end of this frame
    const Vector3 placed = TilePosition(0, 0);
    Frames(5);
    EXPECT_EQ(TilePosition(0, 0), placed);
}

// The field's backdrop controller with the shipped backdrop template, tile template and stage layout.
TEST_F(ScrollingBackgroundConfigureTest, TheShippedBackdropDrawsTheThemesLayerForTheStage) {
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    struct HasLayers final : IStageBackdropLayout {
        bool HasBackdropLayers() const override { return true; }
    } layout;
    StageScrollingBackgroundController controller(layout);
    engine::GameObject& root = engine::GameObject::Create("@Background");
    controller.Setup(&root, camera_, {0, 1, 0}, 16, true, false, false);

    const engine::GameObject* layer = root.FindChild("ScrollingBackground/ScrollingBackground_0");
    ASSERT_NE(layer, nullptr);
    // World-locked tiling makes a 5 x 5 grid.
    EXPECT_EQ(layer->ChildCount(), 25);
    EXPECT_EQ(SpriteOf(*layer), "Bg_4");
}

}  // namespace
}  // namespace quorbit
