/*
 * Checks how ResourceManager searches for assets and what it caches. For two made-up asset types,
 * AssetLoader is specialised to read from in-memory stores that log every request, so the tests
 * can see both the result and the loads that led to it. The last fixture runs real text and JSON
 * loaders on files instead. The stores are process-wide statics, so each test must start by
 * emptying them.
 */
#include "core/resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/resources/JsonAssetLoader.h"
#include "core/resources/TextAssetLoader.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

// A store for one test asset type: what exists, and every path and folder asked for.
struct CountingStore {
    std::set<std::string> present;
    std::map<std::string, std::vector<std::string>> folders;
    // Kept in request order with repeats, so a test can check the search order and notice a load
    // that the cache should have avoided.
    std::vector<std::string> probes;
    std::vector<std::string> listings;
};

// Stand-ins for asset types that plug in later, each with its own store.
template <int Kind>
struct ProbeAsset {
    std::string path;  // where the store found it
};
using TemplateProbe = ProbeAsset<0>;
using SpriteProbe = ProbeAsset<1>;

// The loader functions are static and know nothing of the fixture, so the store has to be
// reachable from the type alone. Each Kind gets its own store.
template <int Kind>
CountingStore& StoreOf() {
    static CountingStore store;
    return store;
}

}  // namespace

// Stands outside the unnamed namespace because a specialisation must be declared in a namespace
// that encloses its primary template. It also has to come before the first Get of a ProbeAsset.
template <int Kind>
struct AssetLoader<ProbeAsset<Kind>> {
    static Asset<ProbeAsset<Kind>> Load(const std::string& path) {
        // Logged before the presence check so that misses are counted too.
        StoreOf<Kind>().probes.push_back(path);
        if (!StoreOf<Kind>().present.contains(path)) return nullptr;
        return std::make_shared<const ProbeAsset<Kind>>(ProbeAsset<Kind>{path});
    }
    static std::vector<Asset<ProbeAsset<Kind>>> LoadAll(const std::string& folder) {
        StoreOf<Kind>().listings.push_back(folder);
        std::vector<Asset<ProbeAsset<Kind>>> assets;
        // Indexing the map creates an empty list for an unknown folder, so such a listing comes
        // back empty instead of failing.
        for (const std::string& path : StoreOf<Kind>().folders[folder])
            assets.push_back(std::make_shared<const ProbeAsset<Kind>>(ProbeAsset<Kind>{path}));
        return assets;
    }
};

namespace {

using Paths = std::vector<std::string>;

class ResourceManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Assigning through the references empties the static stores in place, so contents and
        // logs of an earlier test do not carry over.
        templates_ = {};
        sprites_ = {};
    }

    CountingStore& templates_ = StoreOf<0>();
    CountingStore& sprites_ = StoreOf<1>();
    ResourceManager resources_;
};

// The full search order: the bare name, then six folders. A search ends at the first hit, so only
// a hit in the last folder or a miss makes all seven probes. The nowhere case also shows that
// letter case matters, as x does not satisfy X.
const Paths kEveryProbe{"X", "Prefabs/X", "Prefabs/InGame/X", "Prefabs/UI/X", "Sprites/X", "SO/X", "Data/X"};

TEST_F(ResourceManagerTest, ProbesTheBareNameThenEachFolderOnceAndCachesTheResult) {
    struct Case {
        const char* label;
        Paths present;
        Paths probes;           // of the first Get; a second Get probes nothing
        const char* foundPath;  // nullptr for a miss
    } cases[] = {
        {"bare name", {"X", "Prefabs/X"}, {"X"}, "X"},
        {"third probe", {"Prefabs/InGame/X", "Data/X"}, {"X", "Prefabs/X", "Prefabs/InGame/X"}, "Prefabs/InGame/X"},
        {"last folder", {"Data/X"}, kEveryProbe, "Data/X"},
        {"nowhere", {"Other/X", "x", "Data/x"}, kEveryProbe, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case asks for the same name, so without this the cached answer of the case before
        // would be returned.
        resources_.Clear();
        templates_ = {.present = {c.present.begin(), c.present.end()}};
        Asset<TemplateProbe> first = resources_.Get<TemplateProbe>("X");
        EXPECT_EQ(templates_.probes, c.probes);
        EXPECT_EQ(first ? first->path : "(none)", c.foundPath ? c.foundPath : "(none)");
        templates_.probes.clear();
        // Compares pointers: a hit must return the same object and a miss must return null again,
        // both without a probe.
        EXPECT_EQ(resources_.Get<TemplateProbe>("X"), first);
        EXPECT_TRUE(templates_.probes.empty());
    }
}

TEST_F(ResourceManagerTest, EmptyNameOrPathNeverReachesTheStore) {
    EXPECT_EQ(resources_.Get<TemplateProbe>(""), nullptr);
    EXPECT_TRUE(resources_.GetAll<TemplateProbe>("").empty());
    EXPECT_TRUE(templates_.probes.empty());
    EXPECT_TRUE(templates_.listings.empty());
}

TEST_F(ResourceManagerTest, AMissStaysMissingUntilClear) {
    EXPECT_EQ(resources_.Get<TemplateProbe>("PF_Late"), nullptr);
    EXPECT_EQ(templates_.probes.size(), 7u);

    // The asset appears only after the miss was cached, so the next Get must still answer null
    // without asking the store.
    templates_.present.insert("Prefabs/UI/PF_Late");
    templates_.probes.clear();
    EXPECT_EQ(resources_.Get<TemplateProbe>("PF_Late"), nullptr);
    EXPECT_TRUE(templates_.probes.empty());

    resources_.Clear();
    Asset<TemplateProbe> found = resources_.Get<TemplateProbe>("PF_Late");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->path, "Prefabs/UI/PF_Late");
    EXPECT_EQ(templates_.probes, (Paths{"PF_Late", "Prefabs/PF_Late", "Prefabs/InGame/PF_Late", "Prefabs/UI/PF_Late"}));
}

TEST_F(ResourceManagerTest, EachTypeHasItsOwnHitsAndMisses) {
    templates_.present = {"Prefabs/UI/Icon"};
    sprites_.present = {"Sprites/Icon", "Ghost"};

    EXPECT_EQ(resources_.Get<TemplateProbe>("Icon")->path, "Prefabs/UI/Icon");
    EXPECT_EQ(resources_.Get<SpriteProbe>("Icon")->path, "Sprites/Icon");
    // A template miss says nothing about a sprite of the same name.
    EXPECT_EQ(resources_.Get<TemplateProbe>("Ghost"), nullptr);
    EXPECT_EQ(resources_.Get<SpriteProbe>("Ghost")->path, "Ghost");
    // Five probes find Icon in the Sprites folder, then a single probe finds Ghost under its bare
    // name.
    EXPECT_EQ(sprites_.probes,
              (Paths{"Icon", "Prefabs/Icon", "Prefabs/InGame/Icon", "Prefabs/UI/Icon", "Sprites/Icon", "Ghost"}));

    // Clear forgets every type.
    resources_.Clear();
    templates_.probes.clear();
    sprites_.probes.clear();
    resources_.Get<TemplateProbe>("Icon");
    resources_.Get<SpriteProbe>("Ghost");
    // Icon is searched again from the start: the bare name, Prefabs, Prefabs/InGame and
    // Prefabs/UI.
    EXPECT_EQ(templates_.probes.size(), 4u);
    EXPECT_EQ(sprites_.probes, Paths{"Ghost"});
}

TEST_F(ResourceManagerTest, FolderListingsAreCachedPerPathEvenWhenEmpty) {
    templates_.folders["Prefabs/InGame"] = {"Prefabs/InGame/A", "Prefabs/InGame/B"};
    EXPECT_EQ(resources_.GetAll<TemplateProbe>("Prefabs/InGame").size(), 2u);
    EXPECT_TRUE(resources_.GetAll<TemplateProbe>("Prefabs/None").empty());
    EXPECT_TRUE(resources_.GetAll<SpriteProbe>("Prefabs/InGame").empty());

    // Added after the empty listing was cached, so it stays invisible until Clear.
    templates_.folders["Prefabs/None"] = {"Prefabs/None/C"};
    EXPECT_EQ(resources_.GetAll<TemplateProbe>("Prefabs/InGame").size(), 2u);
    EXPECT_TRUE(resources_.GetAll<TemplateProbe>("Prefabs/None").empty());
    // Each folder was listed once for this type. The sprite request for the same folder went to
    // its own store and does not appear here.
    EXPECT_EQ(templates_.listings, (Paths{"Prefabs/InGame", "Prefabs/None"}));

    resources_.Clear();
    EXPECT_EQ(resources_.GetAll<TemplateProbe>("Prefabs/None").size(), 1u);
}

TEST_F(ResourceManagerTest, SharedRequestsUseTheProcessWideInstanceUntilTheStaticsReset) {
    EXPECT_EQ(&ResourceManager::SharedResources(), &ResourceManager::AtlasRequestResources());
    EXPECT_EQ(ResourceManager::GetShared<TemplateProbe>("PF_Boot"), nullptr);
    // The shared instance has already cached its miss, so it keeps answering null while a separate
    // instance finds the asset. ResetStatics then discards that cached miss.
    templates_.present = {"PF_Boot"};

    // Another instance keeps its own caches.
    EXPECT_NE(resources_.Get<TemplateProbe>("PF_Boot"), nullptr);
    EXPECT_EQ(ResourceManager::GetShared<TemplateProbe>("PF_Boot"), nullptr);

    engine::Engine::ResetStatics();
    EXPECT_NE(ResourceManager::GetShared<TemplateProbe>("PF_Boot"), nullptr);
}

class EngineAssetsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Points the engine at fixture files on disk, after the base SetUp has run.
        engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
    }
    ResourceManager resources_;
    engine::LogCapture log_;
};

TEST_F(EngineAssetsTest, TextAndJsonAssetsThroughTheFolderList) {
    Asset<engine::TextAsset> weapon = resources_.Get<engine::TextAsset>("Weapon");
    ASSERT_NE(weapon, nullptr);
    // The path is where the asset was found, with the folder, not the name that was asked for.
    EXPECT_EQ(weapon->path, "Data/Weapon");
    EXPECT_EQ(weapon->text, "id,name\n1,a\n");

    Asset<nlohmann::ordered_json> game = resources_.Get<nlohmann::ordered_json>("Config/Game");
    ASSERT_NE(game, nullptr);
    // The ordered JSON type keeps the keys as the file has them, b before a; a sorting type would
    // swap them.
    EXPECT_EQ(game->dump(), R"({"b":1,"a":2})");
    EXPECT_NE(resources_.Get<engine::TextAsset>("Config/Game"), nullptr);

    // Not valid JSON: missing as configuration, and said so once, but still a text asset.
    EXPECT_EQ(resources_.Get<nlohmann::ordered_json>("Config/Broken"), nullptr);
    // The second request is answered from the cached miss, so the file is not parsed again and the
    // message is logged once.
    EXPECT_EQ(resources_.Get<nlohmann::ordered_json>("Config/Broken"), nullptr);
    EXPECT_EQ(log_.Messages(), (Paths{"[Resources] Not valid JSON: 'Config/Broken'."}));
    EXPECT_NE(resources_.Get<engine::TextAsset>("Config/Broken"), nullptr);

    std::vector<std::string> waves;
    for (const auto& asset : resources_.GetAll<engine::TextAsset>("Data/Waves")) waves.push_back(asset->name);
    EXPECT_EQ(waves, (Paths{"A", "B"}));
    // Game is listed, while Broken is left out because it does not parse.
    EXPECT_EQ(resources_.GetAll<nlohmann::ordered_json>("Config").size(), 1u);
}

}  // namespace
}  // namespace quorbit
