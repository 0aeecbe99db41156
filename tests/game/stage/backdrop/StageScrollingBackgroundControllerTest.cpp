/*
 * Checks the controller between the stage field and its backdrop, with a recording component in
 * the backdrop prefab. A setup asks the layout whether there are layers, builds the prefab under
 * the root if no backdrop is there, and passes the arguments on; motion and bounds then go through
 * the controller to that component. Setups without a root, camera, layers or template have their
 * own outcomes, and afterwards the controller must still take calls with no backdrop to pass them
 * to.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "game/world/camera/StageCameraTest.h"
#include "stage/backdrop/IScrollingBackdrop.h"
#include "stage/backdrop/StageScrollingBackgroundController.h"

namespace quorbit {
namespace {

using engine::Vector3;

// The backdrop component: records what it is told and gives bounds only as a three-tile map.
class FakeScrollingBackdrop final : public engine::Component, public IScrollingBackdrop {
public:
    // The arguments of one configuration. The camera is kept only to compare its identity.
    struct Configured {
        engine::Camera* camera;
        Vector3 direction;
        int stage;
        bool worldLocked, singleTile, horizontalThreeTileMap;
    };

    void SetFields(const nlohmann::json&) {}

    void Configure(engine::Camera& camera, Vector3 direction, int stage, bool worldLocked, bool singleTile,
                   bool horizontalThreeTileMap) override {
        configured.push_back({&camera, direction, stage, worldLocked, singleTile, horizontalThreeTileMap});
    }
    void SetWorldMotion(float rotationDegrees, float travelSpeed) override { motion = {rotationDegrees, travelSpeed}; }
    std::optional<engine::Rect> TryGetWorldBounds() const override {
        // The latest configuration decides, so setting up again with another flag changes the
        // answer.
        if (configured.empty() || !configured.back().horizontalThreeTileMap) return std::nullopt;
        return engine::Rect{-9, -16, 18, 32};
    }

    std::vector<Configured> configured;
    // Empty until a motion arrives, which tells "never told" from a motion of zero.
    std::optional<engine::Vector2> motion;
};

// The prefab written in SetUp names its component by this string.
ENGINE_REGISTER_COMPONENT(FakeScrollingBackdrop, "FakeScrollingBackdrop");

// Tests switch the flag between two setups to take the layers away from a live controller.
struct FakeLayout final : IStageBackdropLayout {
    bool HasBackdropLayers() const override { return hasLayers; }
    bool hasLayers = true;
};

class StageScrollingBackgroundControllerTest : public StageCameraTest {
protected:
    void SetUp() override {
        StageCameraTest::SetUp();
        assets_.Set("Prefabs/InGame/PF_ScrollingBackground",
                    R"({"name": "PF_ScrollingBackground", "components": [{"type": "FakeScrollingBackdrop"}]})");
        root_ = &engine::GameObject::Create("@Background");
        camera_ = &MakeCamera(true);
    }

    // World locking is on and the single tile off in each call, so a mix-up of the flags would
    // show in the recorded values.
    void Setup(int stage = 7, bool horizontalThreeTileMap = false) {
        controller_.Setup(root_, camera_, {0, 1, 0}, stage, true, false, horizontalThreeTileMap);
    }
    // Looks the object up afresh each time, because setups and frames may remove or replace it;
    // null when there is none.
    FakeScrollingBackdrop* Backdrop() const {
        engine::GameObject* object = root_->FindChild("ScrollingBackground");
        return object ? object->GetComponent<FakeScrollingBackdrop>() : nullptr;
    }

    FakeLayout layout_;
    // Built from the layout, so it has to be declared after it.
    StageScrollingBackgroundController controller_{layout_};
    engine::GameObject* root_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

TEST_F(StageScrollingBackgroundControllerTest, SetupMakesTheBackdropOnceAndConfiguresItEveryTime) {
    Setup(7);
    Setup(16);
    ASSERT_EQ(root_->ChildCount(), 1);
    FakeScrollingBackdrop* backdrop = Backdrop();
    ASSERT_NE(backdrop, nullptr);
    // Two records on one component show that the second setup used the first one's object again.
    ASSERT_EQ(backdrop->configured.size(), 2u);
    const FakeScrollingBackdrop::Configured& last = backdrop->configured.back();
    EXPECT_EQ(last.camera, camera_);
    EXPECT_EQ(last.direction, Vector3(0, 1, 0));
    EXPECT_EQ(last.stage, 16);
    EXPECT_TRUE(last.worldLocked);
    EXPECT_FALSE(last.singleTile);
    EXPECT_FALSE(last.horizontalThreeTileMap);

    controller_.SetWorldMotion(0, 2.5f);
    EXPECT_EQ(backdrop->motion, engine::Vector2(0, 2.5f));
}

TEST_F(StageScrollingBackgroundControllerTest, WorldBoundsAreTheBackdropsAnswer) {
    EXPECT_EQ(controller_.TryGetWorldBounds(), std::nullopt);
    Setup(7, false);
    EXPECT_EQ(controller_.TryGetWorldBounds(), std::nullopt);
    Setup(7, true);
    EXPECT_EQ(controller_.TryGetWorldBounds(), (engine::Rect{-9, -16, 18, 32}));
}

TEST_F(StageScrollingBackgroundControllerTest, LayoutWithoutLayersReleasesTheBackdrop) {
    Setup();
    // The layout is asked again at each setup, so the change takes effect with the next one.
    layout_.hasLayers = false;
    Setup();
    EXPECT_EQ(controller_.TryGetWorldBounds(), std::nullopt);
    // The bounds are gone at once, but the object itself leaves only at the end of a frame.
    Frame();
    EXPECT_EQ(root_->ChildCount(), 0);

    controller_.SetWorldMotion(0, 1);
    // A motion and a second release after the backdrop is gone must both pass without effect.
    controller_.Release();
}

TEST_F(StageScrollingBackgroundControllerTest, MissingRootOrCameraLeavesTheBackdropAsItIs) {
    controller_.Setup(nullptr, camera_, {0, 1, 0}, 3, false, false, false);
    controller_.Setup(root_, nullptr, {0, 1, 0}, 3, false, false, false);
    EXPECT_EQ(root_->ChildCount(), 0);

    Setup(4);
    // Without a camera the setup stops before the configuration: the old backdrop stays and still
    // has its single record, from stage 4.
    controller_.Setup(root_, nullptr, {0, 1, 0}, 5, false, false, false);
    ASSERT_NE(Backdrop(), nullptr);
    EXPECT_EQ(Backdrop()->configured.size(), 1u);
}

TEST_F(StageScrollingBackgroundControllerTest, MissingTemplateIsLoggedAndLeavesNoBackdrop) {
    // The template is erased before the first setup, which is when it is looked up.
    assets_.Erase("Prefabs/InGame/PF_ScrollingBackground");
    engine::LogCapture log;
    Setup();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[StageField] PF_ScrollingBackground prefab not found."});
    EXPECT_EQ(root_->ChildCount(), 0);
    // After a failed setup there is no component to tell, and the call has to do nothing.
    controller_.SetWorldMotion(0, 1);
    EXPECT_EQ(controller_.TryGetWorldBounds(), std::nullopt);
}

TEST_F(StageScrollingBackgroundControllerTest, ABackdropDestroyedElsewhereIsMadeAgain) {
    Setup();
    // Destroys the object without telling the controller, which must notice at the next setup
    // instead of using what it remembers.
    engine::SceneGraph::Destroy(root_->Child(0));
    // The destruction takes effect at the end of this frame.
    Frame();
    Setup(9);
    ASSERT_NE(Backdrop(), nullptr);
    EXPECT_EQ(Backdrop()->configured.back().stage, 9);
}

}  // namespace
}  // namespace quorbit
