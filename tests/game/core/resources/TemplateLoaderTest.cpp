/*
 * Looks templates up through a ResourceManager in two ways, by a short path and by a whole folder,
 * against the fixture resources that SetUp makes the root for each test.
 */
#include "core/resources/TemplateLoader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/resources/ResourceManager.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class TemplateLoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
    }
};

TEST_F(TemplateLoaderTest, TemplatesLoadByPathAndByFolderThroughTheResourceManager) {
    ResourceManager resources;
    const auto cell = resources.Get<engine::Template>("UI/Component/Cell");
    ASSERT_NE(cell, nullptr) << "found under the folder list's \"Prefabs\"";
    EXPECT_EQ(cell->Path(), "Prefabs/UI/Component/Cell");
    // A path that matches nothing gives null, so callers must check the result before using it.
    EXPECT_EQ(resources.Get<engine::Template>("UI/Component/Nope"), nullptr);

    std::vector<std::string> paths;
    for (const auto& listed : resources.GetAll<engine::Template>("Prefabs/UI/Component"))
        paths.push_back(listed->Path());
    // Comparing vectors checks the order as well as the content: the folder's four templates come
    // back by name, each with its full path.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"Prefabs/UI/Component/CanvasFragment", "Prefabs/UI/Component/Cell",
                                        "Prefabs/UI/Component/KeepActiveCell", "Prefabs/UI/Component/KeepParentCell"}));
}

}  // namespace
}  // namespace quorbit
