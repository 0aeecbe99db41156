/*
 * Spawns pooled objects from small JSON templates, disturbs them, hands them back to
 * InGameObjectPool and checks what the release undid. A template is written first, because
 * spawning finds it by name; flags, poses or component fields are then changed and compared with
 * the authored values after Release. The object can still be inspected after its release, since
 * the pool switches it off and keeps it for the next Spawn. The last tests go through
 * InGameObjectPool::Item for sorting orders and the choice of a main renderer.
 */
#include "presentation/InGamePoolItem.h"

#include <gtest/gtest.h>

#include "PoolFixture.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/InGameObjectPool.h"

namespace quorbit {
namespace {

using engine::GameObject;

class InGamePoolItemTest : public testing_support::PoolFixture {
protected:
    // A pooled object of the template "PF_" + key, spawned and found again by key.
    static GameObject* Spawn(const std::string& key) {
        // Key "Ship" asks for the template "PF_Ship", so a test has to call PooledTemplate with
        // the prefixed name before it spawns by the bare key.
        return InGameObjectPool::Spawn(key, "PF_" + key, key, {}, nullptr);
    }
};

TEST_F(InGamePoolItemTest, ReleaseBringsBackChildFlagsAndPosesButLeavesTheTopToThePool) {
    PooledTemplate("PF_Ship", "",
                   R"({"name": "Wing", "position": [1, 0, 0], "scale": [2, 2, 2]},
                      {"name": "Glow", "active": false})");
    GameObject* ship = Spawn("Ship");
    GameObject* wing = ship->FindChild("Wing");
    GameObject* glow = ship->FindChild("Glow");
    // The values set here all differ from the authored ones. The wing's scale goes from (2, 2, 2)
    // to (1, 1, 1), so a restore to identity instead of the template's pose would fail too.
    wing->SetActive(false);
    wing->GetTransform().SetLocalPosition({5, 5, 5});
    wing->GetTransform().SetLocalScale({1, 1, 1});
    glow->SetActive(true);
    ship->GetTransform().SetLocalScale({3, 3, 3});

    InGameObjectPool::Release(ship);

    EXPECT_FALSE(ship->ActiveSelf());
    EXPECT_TRUE(wing->ActiveSelf());
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_EQ(wing->GetTransform().LocalPosition(), (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(wing->GetTransform().LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(ship->GetTransform().LocalScale(), engine::Vector3::One());
    // The pool hands the released instance out again, so the pointers taken before the release
    // still name the live object.
    EXPECT_EQ(Spawn("Ship"), ship);
    EXPECT_TRUE(ship->ActiveSelf());
}

TEST_F(InGamePoolItemTest, WithTouchedPartsOnlyAReleasePutsBackTheTopAndTheMarkedSubtreesAndClearsTheMarks) {
    PooledTemplate("PF_Ship", "",
                   R"({"name": "Wing", "children": [{"name": "Tip", "position": [1, 0, 0]}]},
                      {"name": "Tail", "position": [0, 1, 0]})");
    GameObject* ship = Spawn("Ship");
    InGamePoolItem& item = *InGameObjectPool::Item(ship);
    // From here on a release no longer restores the whole tree: the tail is changed without a
    // Touch and therefore keeps (6, 6, 6).
    item.RestoreTouchedPartsOnly();
    GameObject* tip = ship->FindChild("Wing")->FindChild("Tip");
    GameObject* tail = ship->FindChild("Tail");
    tip->GetTransform().SetLocalPosition({5, 5, 5});
    tail->GetTransform().SetLocalPosition({6, 6, 6});
    item.Touch(*tip);   // a node deep in a part marks the whole part
    item.Touch(*ship);  // the top is always put back; marking it marks nothing else

    InGameObjectPool::Release(ship);
    EXPECT_EQ(tip->GetTransform().LocalPosition(), (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(tail->GetTransform().LocalPosition(), (engine::Vector3{6, 6, 6}));

    // The marks go with the release: an unmarked part is left as it is at the next.
    ASSERT_EQ(Spawn("Ship"), ship);
    // There is no Touch in this round. The tip staying at (7, 7, 7) shows that the earlier mark is
    // gone and also that the touched-only mode outlives the release, since a full restore would
    // return the tip to (1, 0, 0).
    tip->GetTransform().SetLocalPosition({7, 7, 7});
    InGameObjectPool::Release(ship);
    EXPECT_EQ(tip->GetTransform().LocalPosition(), (engine::Vector3{7, 7, 7}));
}

TEST_F(InGamePoolItemTest, ReleaseWritesBackOnlyThePosesThatChanged) {
    PooledTemplate("PF_Ship", "", R"({"name": "Wing", "position": [1, 0, 0]}, {"name": "Tail"})");
    GameObject* ship = Spawn("Ship");
    ship->FindChild("Wing")->GetTransform().SetLocalPosition({5, 5, 5});
    // Read after the wing has been moved, so the difference below counts the writes of the release
    // and not the test's own.
    const auto moves = engine::Transform::ChangeCount();

    InGameObjectPool::Release(ship);

    // The wing's position; the top was spawned where it was made, so it, the wing's rotation and scale and
    // the tail stay as they are.
    EXPECT_EQ(engine::Transform::ChangeCount() - moves, 1u);
    EXPECT_EQ(ship->FindChild("Wing")->GetTransform().LocalPosition(), (engine::Vector3{1, 0, 0}));
}

TEST_F(InGamePoolItemTest, RestoredTrailsAreClearedAndNeverEmit) {
    PooledTemplate(
        "PF_Bolt",
        R"({"type": "TrailRenderer", "fields": {"emitting": true, "time": 0.3, "startWidth": 0.2, "sortingOrder": 4}})");
    GameObject* bolt = Spawn("Bolt");
    auto* trail = bolt->GetComponent<engine::TrailRenderer>();
    trail->time = 9;
    trail->startWidth = 3;
    trail->sortingOrder = 50;
    trail->SetEnabled(false);
    const int clears = trail->ClearCount();

    InGameObjectPool::Release(bolt);

    // The template authors emitting as true, yet a released trail has it off; the other fields do
    // return to their authored values.
    EXPECT_FALSE(trail->emitting);
    EXPECT_TRUE(trail->Enabled());
    EXPECT_FLOAT_EQ(trail->time, 0.3f);
    EXPECT_FLOAT_EQ(trail->startWidth, 0.2f);
    EXPECT_EQ(trail->sortingOrder, 4);
    EXPECT_GE(trail->ClearCount(), clears + 2);
}

TEST_F(InGamePoolItemTest, SpritesBodiesCollidersAndParticlesGoBackToTheirAuthoredState) {
    PooledTemplate(
        "PF_Rock",
        R"({"type": "SpriteRenderer", "fields": {"color": [1, 0, 0, 1], "sortingLayerName": "VFX", "drawMode": "Sliced", "size": [2, 1]}},
                      {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0}},
                      {"type": "CircleCollider2D", "fields": {"isTrigger": true}},
                      {"type": "ParticleSystem"})");
    GameObject* rock = Spawn("Rock");
    auto* sprite = rock->GetComponent<engine::SpriteRenderer>();
    auto* body = rock->GetComponent<engine::Rigidbody2D>();
    auto* collider = rock->GetComponent<engine::CircleCollider2D>();
    auto* particles = rock->GetComponent<engine::ParticleSystem>();
    sprite->color = engine::Color::White();
    sprite->flipX = true;
    sprite->sortingLayerName = "UnderVFX";
    // The size is left alone here but checked below with the mode, since both must hold after
    // going from Sliced to Simple and back.
    sprite->drawMode = engine::SpriteDrawMode::Simple;
    sprite->SetEnabled(false);
    // The template writes no velocity and no collider offset, so those must return to zero, while
    // body type and trigger flag return to values the template does write.
    body->velocity = {3, 4};
    body->angularVelocity = 90;
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    collider->isTrigger = false;
    collider->SetOffset({1, 1});
    collider->SetEnabled(false);
    particles->Play();

    InGameObjectPool::Release(rock);

    EXPECT_EQ(sprite->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(sprite->flipX);
    EXPECT_TRUE(sprite->Enabled());
    EXPECT_EQ(sprite->sortingLayerName, "VFX");
    EXPECT_EQ(sprite->drawMode, engine::SpriteDrawMode::Sliced);
    EXPECT_EQ(sprite->size, (engine::Vector2{2, 1}));
    EXPECT_EQ(body->velocity, engine::Vector2::Zero());
    EXPECT_EQ(body->angularVelocity, 0);
    EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_EQ(collider->Offset(), engine::Vector2::Zero());
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_GE(particles->ClearCount(), 2);
}

TEST_F(InGamePoolItemTest, SortingOrdersFollowTheMainRendererWithTheirAuthoredOffsets) {
    PooledTemplate("PF_Pair", R"({"type": "SpriteRenderer", "fields": {"sortingOrder": 5}})",
                   R"({"name": "Shine", "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 7}}]})");
    GameObject* pair = Spawn("Pair");

    // The main renderer takes the given order and the other keeps its distance from it: the child
    // was authored at 7 against 5, so 100 on the top gives 100 + 2 = 102 on the child.
    InGameObjectPool::Item(pair)->ApplySortingOrder(100);

    EXPECT_EQ(pair->GetComponent<engine::SpriteRenderer>()->sortingOrder, 100);
    EXPECT_EQ(pair->FindChild("Shine")->GetComponent<engine::SpriteRenderer>()->sortingOrder, 102);
    InGameObjectPool::Release(pair);
    EXPECT_EQ(pair->GetComponent<engine::SpriteRenderer>()->sortingOrder, 5);
}

TEST_F(InGamePoolItemTest, ATreeWithoutSpritesHasNoMainRendererAndIgnoresSortingOrders) {
    PooledTemplate("PF_Empty");
    GameObject* empty = Spawn("Empty");
    InGamePoolItem* item = InGameObjectPool::Item(empty);

    // With no renderer to measure offsets from, the call must pass without effect; reaching the
    // next check is the proof.
    item->ApplySortingOrder(100);

    EXPECT_EQ(item->MainRenderer(), nullptr);
}

TEST_F(InGamePoolItemTest, MainRendererPrefersTheTopThenThePlayerCatThenTheFirst) {
    PooledTemplate("PF_Top", R"({"type": "SpriteRenderer"})",
                   R"({"name": "Player_Cat", "components": [{"type": "SpriteRenderer"}]})");
    // The top has no renderer here, and there are two decoys: Mount comes earlier in the tree and
    // Player has a similar name. Player_Cat wins although it sits a level deeper, under Body, so
    // the search goes below the top's direct children.
    PooledTemplate("PF_Cat", "",
                   R"({"name": "Mount", "components": [{"type": "SpriteRenderer"}]},
                      {"name": "Body", "children": [{"name": "Player_Cat", "components": [{"type": "SpriteRenderer"}]}]},
                      {"name": "Player", "components": [{"type": "SpriteRenderer"}]})");
    PooledTemplate("PF_Any", "", R"({"name": "First", "components": [{"type": "SpriteRenderer"}]})");

    GameObject* top = Spawn("Top");
    GameObject* cat = Spawn("Cat");
    GameObject* any = Spawn("Any");

    // Compared by object, because the child Player_Cat has a renderer too and the one on the top
    // has to win over it.
    EXPECT_EQ(&InGameObjectPool::Item(top)->MainRenderer()->GetGameObject(), top);
    EXPECT_EQ(InGameObjectPool::Item(cat)->MainRenderer()->GetGameObject().Name(), "Player_Cat");
    EXPECT_EQ(InGameObjectPool::Item(any)->MainRenderer()->GetGameObject().Name(), "First");
}

}  // namespace
}  // namespace quorbit
