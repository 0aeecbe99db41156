/*
 * Checks that GameplayCamera::Main() looks up the scene's main camera, then keeps that one until
 * it is destroyed or Reset() is called, even when isMain moves to another camera.
 */
#include "world/camera/GameplayCamera.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using GameplayCameraTest = testing_support::EngineTest;

// Leaves the flag of earlier cameras alone, so a test clears it by hand before making a second
// one.
engine::Camera& MainCamera(const char* name) {
    engine::Camera& camera = engine::GameObject::Create(name).AddComponent<engine::Camera>();
    camera.isMain = true;
    return camera;
}

TEST_F(GameplayCameraTest, MissingUntilTheSceneHasAMainCamera) {
    EXPECT_EQ(GameplayCamera::Main(), nullptr);
    engine::Camera& camera = MainCamera("First");
    EXPECT_EQ(GameplayCamera::Main(), &camera);
}

TEST_F(GameplayCameraTest, KeepsItsCameraUntilThatCameraIsDestroyed) {
    engine::Camera& first = MainCamera("First");
    ASSERT_EQ(GameplayCamera::Main(), &first);
    first.isMain = false;
    engine::Camera& second = MainCamera("Second");
    EXPECT_EQ(GameplayCamera::Main(), &first);

    engine::SceneGraph::Destroy(&first.GetGameObject());
    // Destruction is requested first and a frame is run, so the held camera is gone before the
    // next lookup.
    Frame();
    EXPECT_EQ(GameplayCamera::Main(), &second);
}

TEST_F(GameplayCameraTest, ResetFetchesTheCurrentMainCameraAgain) {
    engine::Camera& first = MainCamera("First");
    ASSERT_EQ(GameplayCamera::Main(), &first);
    first.isMain = false;
    engine::Camera& second = MainCamera("Second");

    GameplayCamera::Reset();
    EXPECT_EQ(GameplayCamera::Main(), &second);
}

}  // namespace
}  // namespace quorbit
