/*
 * Checks that ResourceManager hands out the very material and shader objects the engine's own
 * loader holds, not copies, using small JSON assets written for the test.
 */
#include "core/resources/MaterialLoader.h"

#include <gtest/gtest.h>

#include "core/resources/ResourceManager.h"
#include "engine/render/MaterialAssets.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

TEST(MaterialLoader, ResourceManagerSharesTheEnginesMaterialsAndShaders) {
    // Resetting here and at the end keeps engine-wide state from passing between this test and
    // others.
    engine::Engine::ResetStatics();
    testing_support::AssetFolder assets;
    assets.Use();
    assets.Set("Shaders/VFX/Unlit", R"({"name": "Quorbit/Test/Unlit", "properties": ["_Color"]})", ".json");
    assets.Set("Materials/VFX/A", R"({"shader": "Shaders/VFX/Unlit"})", ".json");
    assets.Set("Materials/VFX/Sub/B", R"({})", ".json");
    ResourceManager resources;

    const auto material = resources.Get<engine::Material>("Materials/VFX/A");
    ASSERT_TRUE(material);
    EXPECT_EQ(material, engine::MaterialAssets::LoadMaterial("Materials/VFX/A"));
    EXPECT_EQ(resources.Get<engine::Shader>("Shaders/VFX/Unlit"), material->GetShader());
    // The listing also reaches the Sub folder, and B loads although its definition is empty; its
    // name is the last part of the path.
    const auto all = resources.GetAll<engine::Material>("Materials/VFX");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->Name(), "B");
    engine::Engine::ResetStatics();
}

}  // namespace
}  // namespace quorbit
