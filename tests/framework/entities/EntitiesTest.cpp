/*
 * Follows entities through spawn, registration, despawn and destruction, using a journal of the
 * callbacks they and the spawner receive. The provider loads a template by key, the spawner makes
 * the object through the pools, and Entities finds the wanted component, tells it and lists it as
 * live. Tests compare the journal as an ordered list, so the sequence of calls is checked as well
 * as their presence. Entities keeps its provider and spawner in static state, so a test installs
 * them through Initialize before it spawns.
 */
#include "framework/entities/Entities.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Templates.h"
#include "framework/entities/DelegateTemplateProvider.h"
#include "framework/pooling/Pools.h"
#include "support/EngineTest.h"
#include "support/LifecycleRecorder.h"

namespace {

using engine::GameObject;
using halvicorn::Entities;
using testing_support::Journal;

// Global because components are built from templates and cannot be handed the fixture's journal.
// It is null outside a test's set-up and tear-down, and Record then does nothing.
Journal* journal = nullptr;

void Record(const std::string& entry) {
    if (journal) journal->push_back(entry);
}

class Drone : public halvicorn::Entity {
public:
    void SetFields(const nlohmann::json&) {}

    // Logging the key here shows that it is already assigned when the callback runs.
    void OnSpawned() override { Record("Drone:OnSpawned:" + PoolKey()); }
    void OnRelease() override { Record("Drone:OnRelease"); }

protected:
    void OnInitialize() override { Record("Drone:OnInitialize"); }
};

// Registration under this name lets a template refer to the component by text.
ENGINE_REGISTER_COMPONENT(Drone, "Drone");

// Never on any template.
class Turret : public halvicorn::Entity {};

// Makes objects through the pools and records what it is given back.
class PoolingSpawner : public halvicorn::IEntitySpawner {
public:
    GameObject* Spawn(const std::shared_ptr<const engine::Template>& source, GameObject* parent, bool pooled) override {
        Record(std::string("spawner:Spawn:") + (pooled ? "pooled" : "plain"));
        // The pooled flag is journalled but does not choose a path: both kinds come from the
        // pools. With failSpawns set, the request is still journalled before null is returned.
        return failSpawns ? nullptr : halvicorn::Pools::Spawn(source, parent);
    }
    void Despawn(GameObject* instance, std::string_view poolKey) override {
        Record("spawner:Despawn:" + instance->Name() + ":" + std::string(poolKey));
        halvicorn::Pools::Release(instance);
    }

    bool failSpawns = false;
};

class EntitiesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
        journal = &entries;
        // Records the key exactly as Entities asks for it, before the folder is put in front; a
        // key without a template gives no result and leads to the "prefab not found" case.
        provider = std::make_shared<halvicorn::DelegateTemplateProvider>([this](std::string_view key) {
            asked.emplace_back(key);
            return engine::Templates::Load("Prefabs/Entities/" + std::string(key));
        });
    }
    void TearDown() override {
        // The base tears down first, so callbacks it may set off still find a valid journal; the
        // pointer is cleared before entries is destroyed.
        EngineTest::TearDown();
        journal = nullptr;
    }

    Journal entries;
    std::vector<std::string> asked;
    std::shared_ptr<halvicorn::DelegateTemplateProvider> provider;
    std::shared_ptr<PoolingSpawner> spawner = std::make_shared<PoolingSpawner>();
};

TEST_F(EntitiesTest, SpawnByKeyInitialisesOnceRegistersAndTellsTheEntity) {
    Entities::Initialize(provider, spawner);
    EXPECT_TRUE(Entities::IsInitialized());
    GameObject& parent = GameObject::Create("Field");

    Drone* drone = Entities::Spawn<Drone>("Drone", &parent);
    ASSERT_TRUE(drone);
    EXPECT_EQ(drone->PoolKey(), "Drone");
    EXPECT_EQ(drone->GetGameObject().Parent(), &parent);
    // OnInitialize falls between the spawner's call and OnSpawned because it runs while the object
    // is being created.
    EXPECT_EQ(entries, (Journal{"spawner:Spawn:pooled", "Drone:OnInitialize", "Drone:OnSpawned:Drone"}))
        << "the creation callback initialised it; the spawn does not again";
    // False means that the entity was initialised before and that this call did nothing.
    EXPECT_FALSE(drone->Initialize());
    EXPECT_EQ(Entities::Live(), (std::vector<halvicorn::Entity*>{drone}));
}

TEST_F(EntitiesTest, EmptyKeyAsksForTheTypeNameAndKeepsIt) {
    Entities::Initialize(provider, spawner);
    Drone* drone = Entities::Spawn<Drone>();
    ASSERT_TRUE(drone);
    // With no key given, the type's name serves both for the template lookup and as the pool key.
    EXPECT_EQ(asked, (std::vector<std::string>{"Drone"}));
    EXPECT_EQ(drone->PoolKey(), "Drone");
}

TEST_F(EntitiesTest, SpawnBeforeInitializeReportsTheMissingProviderAndInstallsTheDefaultSpawner) {
    engine::LogCapture log;
    EXPECT_EQ(Entities::Spawn<Drone>("Drone"), nullptr);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[Halvicorn.Entities] Spawn<Drone>: no IPrefabProvider configured. Call "
                                        "Entities.Initialize first."}));
    // The failed spawn installed a spawner but there is still no provider, and both are needed to
    // count as initialised.
    EXPECT_FALSE(Entities::IsInitialized());

    // The installed spawner is the default one: a despawn destroys.
    GameObject& loose = GameObject::Create("Loose");
    // Added by hand, so Entities never spawned or listed it.
    Drone& stray = loose.AddComponent<Drone>();
    const engine::ObjectHandle object = &loose;
    Entities::Despawn(&stray);
    // Destruction takes effect with the frame; the handle then tests false instead of dangling.
    Frame();
    EXPECT_FALSE(object);

    // A null spawner is accepted here, and the next spawn fills the gap with the default one.
    Entities::Initialize(provider, nullptr);
    Drone* drone = Entities::Spawn<Drone>("Drone");
    ASSERT_TRUE(drone);
    EXPECT_TRUE(Entities::IsInitialized()) << "the spawn installed the default spawner";
}

TEST_F(EntitiesTest, FailedSpawnsAreLoggedAndGiveNone) {
    Entities::Initialize(provider, spawner);
    struct Case {
        std::string key;
        bool failSpawns;
        std::string message;
    };
    // One case for each stage at which a spawn can fail, in order: no template, no object from the
    // spawner, and an object without the wanted component.
    const std::vector<Case> cases = {
        {"Missing", false, "[Halvicorn.Entities] Spawn<Turret>('Missing'): prefab not found."},
        {"Drone", true, "[Halvicorn.Entities] Spawn<Turret>('Drone'): spawner returned null."},
        {"Drone", false, "[Halvicorn.Entities] Spawn<Turret>('Drone'): Turret not on instance."},
    };
    for (const Case& c : cases) {
        spawner->failSpawns = c.failSpawns;
        // A new capture for each case keeps the previous case's error out of the comparison.
        engine::LogCapture log;
        EXPECT_EQ(Entities::Spawn<Turret>(c.key), nullptr) << c.message;
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{c.message}));
    }
    // The third case did create a Drone object. It is returned under the key it was spawned with,
    // so it does not linger in the scene.
    EXPECT_EQ(entries.back(), "spawner:Despawn:Drone:Drone") << "the wrong instance goes straight back";
    EXPECT_TRUE(Entities::Live().empty());
}

TEST_F(EntitiesTest, ClearAllReleasesEveryLiveEntityThroughTheSpawner) {
    Entities::Initialize(provider, spawner);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Entities::Spawn<Drone>("Drone"));
    entries.clear();

    Entities::ClearAll();
    // The release hook runs before the spawner takes the object back, so the entity can still
    // clean up while it is in use. Three entities give three such pairs.
    EXPECT_EQ(entries, (Journal{"Drone:OnRelease", "spawner:Despawn:Drone:Drone", "Drone:OnRelease",
                                "spawner:Despawn:Drone:Drone", "Drone:OnRelease", "spawner:Despawn:Drone:Drone"}));
    EXPECT_TRUE(Entities::Live().empty());
}

TEST_F(EntitiesTest, ClearAllWithoutSpawnerOnlyForgets) {
    Entities::Initialize(provider, spawner);
    Drone* drone = Entities::Spawn<Drone>("Drone");
    // Takes the spawner away while an entity is live, leaving ClearAll nobody to give the object
    // to.
    Entities::Initialize(provider, nullptr);
    entries.clear();
    Entities::ClearAll();
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(Entities::Live().empty());
    // The object stays active in the scene: without a spawner it is dropped from the list, neither
    // released nor destroyed.
    EXPECT_TRUE(drone->GetGameObject().ActiveSelf());
}

TEST_F(EntitiesTest, DespawnOfAnUnregisteredEntityStillReleasesIt) {
    Entities::Initialize(provider, spawner);
    Drone* drone = Entities::Spawn<Drone>("Drone");
    GameObject& loose = GameObject::Create("Loose");
    Drone& stray = loose.AddComponent<Drone>();
    entries.clear();

    Entities::Despawn(&stray);
    Entities::Despawn(nullptr);
    // The journal entry ends in a bare colon because an entity that was never spawned has an empty
    // pool key. The null despawn adds no entry.
    EXPECT_EQ(entries, (Journal{"Drone:OnRelease", "spawner:Despawn:Loose:"}));
    EXPECT_EQ(Entities::Live(), (std::vector<halvicorn::Entity*>{drone}));
}

TEST_F(EntitiesTest, PooledEntityIsReusedWithoutInitialisingAgainAndReleasedOnceMoreAtDestruction) {
    Entities::Initialize(provider, spawner);
    Drone* first = Entities::Spawn<Drone>("Drone");
    Entities::Despawn(first);
    EXPECT_TRUE(Entities::Live().empty());
    entries.clear();

    Drone* again = Entities::Spawn<Drone>("Drone");
    // The pool hands back the same object, so the pointer is equal and OnInitialize is absent from
    // the journal, while OnSpawned runs for every use.
    EXPECT_EQ(again, first);
    EXPECT_EQ(entries, (Journal{"spawner:Spawn:pooled", "Drone:OnSpawned:Drone"}));

    entries.clear();
    // Bypasses Despawn: the entity still gets its OnRelease, but the spawner is not called since
    // there is no object left to pool.
    engine::SceneGraph::Destroy(&again->GetGameObject());
    Frame();
    EXPECT_EQ(entries, (Journal{"Drone:OnRelease"}));
    EXPECT_TRUE(Entities::Live().empty()) << "a destroyed entity is not live";
}

TEST_F(EntitiesTest, DelegateProviderRefusesAnEmptyResolver) {
    // An empty function is rejected at construction, not at the first lookup.
    EXPECT_THROW(halvicorn::DelegateTemplateProvider({}), std::invalid_argument);
}

}  // namespace
