// The shipped effect assets: every material a baked clip or an effect template names loads, with its shader.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/MaterialAssets.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "engine/json/JsonText.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

// Points resource loading at the shipped assets, so both tests run over whatever clips and
// templates are found there and need no list of their own.
class EffectMaterialAssetsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    }
};

// Every "_material" value of a baked clip, recursively.
void CollectMaterials(const nlohmann::json& json, std::set<std::string>& paths) {
    // Strings, numbers and other plain values match neither branch and end the recursion.
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            // An empty path counts as no material. The set keeps each path once, so a material
            // shared by many draws is checked a single time.
            if (key == "_material" && value.is_string() && !value.get<std::string>().empty())
                paths.insert(value.get<std::string>());
            CollectMaterials(value, paths);
        }
    } else if (json.is_array()) {
        for (const auto& item : json) CollectMaterials(item, paths);
    }
}

TEST_F(EffectMaterialAssetsTest, EveryMaterialTheBakedClipsNameLoadsWithItsShader) {
    std::set<std::string> paths;
    for (const engine::TextAsset& clip : engine::Resources::LoadAllText("BakedVFX"))
        CollectMaterials(engine::ParseJsonText<nlohmann::json>(clip.text), paths);
    // Without this, finding no clips or no paths would let the loop below pass with nothing
    // checked.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const auto material = engine::MaterialAssets::LoadMaterial(path);
        ASSERT_TRUE(material) << path;
        EXPECT_TRUE(material->GetShader()) << path;
        EXPECT_FALSE(material->Colors().empty()) << path;
    }
}

TEST_F(EffectMaterialAssetsTest, EffectTemplatesInstantiateWithTheirMaterials) {
    // Opened before the loop so that warnings from both loading and instantiating are caught.
    engine::LogCapture log;
    int withMaterials = 0;
    for (const engine::TextAsset& asset : engine::Resources::LoadAllText("Prefabs/VFX")) {
        const auto effect = engine::Templates::Load(asset.path);
        ASSERT_TRUE(effect) << asset.path;
        engine::GameObject& copy = engine::Instantiate(*effect);
        for (const engine::Renderer* renderer : copy.GetComponentsInChildren<engine::Renderer>())
            if (!renderer->sharedMaterials.empty()) ++withMaterials;
    }
    // Guards against a pass in which no renderer had a material at all.
    EXPECT_GT(withMaterials, 0);
    // The streamed message is evaluated only when the check fails, and then there is at least one
    // to take.
    EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty()) << log.Messages().front();
}

}  // namespace
}  // namespace quorbit
