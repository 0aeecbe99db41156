#include <memory>

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/RegisteredComponent.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Quaternion;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using RenderStandInsTest = testing_support::EngineTest;

void ExpectBounds(const Bounds& actual, Vector3 min, Vector3 max) {
    EXPECT_TRUE(NearlyEqual(actual.Min(), min)) << actual.Min().x << ", " << actual.Min().y << ", " << actual.Min().z;
    EXPECT_TRUE(NearlyEqual(actual.Max(), max)) << actual.Max().x << ", " << actual.Max().y << ", " << actual.Max().z;
}

TEST_F(RenderStandInsTest, SpriteBoundsFollowSizePivotFlipAndTransform) {
    // 200 x 100 pixels at 100 per unit: 2 x 1 units.
    const auto centred = std::make_shared<engine::Sprite>(engine::Sprite{"Ship", {0, 0, 200, 100}, {0.5f, 0.5f}, 100});
    const auto corner = std::make_shared<engine::Sprite>(engine::Sprite{"Flag", {0, 0, 200, 100}, {0, 0}, 100});
    struct Case {
        const char* what;
        std::shared_ptr<const engine::Sprite> sprite;
        Vector3 position;
        float turn;
        Vector3 scale;
        bool flipX, flipY;
        Vector3 min, max;
    };
    const Case cases[] = {
        {"centred", centred, {3, 4, 1}, 0, {1, 1, 1}, false, false, {2, 3.5f, 1}, {4, 4.5f, 1}},
        {"scaled", centred, {3, 4, 0}, 0, {2, 3, 1}, false, false, {1, 2.5f, 0}, {5, 5.5f, 0}},
        {"quarter turn", centred, {0, 0, 0}, 90, {1, 1, 1}, false, false, {-0.5f, -1, 0}, {0.5f, 1, 0}},
        {"pivot at corner", corner, {1, 1, 0}, 0, {1, 1, 1}, false, false, {1, 1, 0}, {3, 2, 0}},
        {"flipped about the pivot", corner, {1, 1, 0}, 0, {1, 1, 1}, true, true, {-1, 0, 0}, {1, 1, 0}},
        {"no sprite", nullptr, {7, 8, 9}, 0, {1, 1, 1}, false, false, {7, 8, 9}, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& renderer = GameObject::Create(c.what).AddComponent<SpriteRenderer>();
        renderer.GetTransform().SetPosition(c.position);
        renderer.GetTransform().SetRotation(Quaternion::Euler(0, 0, c.turn));
        renderer.GetTransform().SetLocalScale(c.scale);
        renderer.sprite = c.sprite;
        renderer.flipX = c.flipX;
        renderer.flipY = c.flipY;
        ExpectBounds(renderer.WorldBounds(), c.min, c.max);
    }
}

TEST_F(RenderStandInsTest, ParticleCallsWithChildrenReachEverySystemBelowInactiveOnesIncluded) {
    GameObject& root = GameObject::Create("Burst");
    auto& parent = root.AddComponent<ParticleSystem>();
    GameObject& spark = GameObject::Create("Spark", &root);
    spark.SetActive(false);
    auto& child = spark.AddComponent<ParticleSystem>();

    parent.Play();
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop(false);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_TRUE(child.IsPlaying()) << "without children only the system itself";

    parent.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.ClearCount(), 1) << "stopping with clear removes the live particles";
    parent.Clear();
    EXPECT_EQ(parent.ClearCount(), 2);
    EXPECT_EQ(child.ClearCount(), 2);
    EXPECT_EQ(parent.StopCount(), 2);
    EXPECT_EQ(child.PlayCount(), 1);
}

TEST_F(RenderStandInsTest, TemplatesBuildRenderersAndEffectsByName) {
    GameObject& object = GameObject::Create("Shot");
    auto& sprite = testing_support::AddRegistered<SpriteRenderer>(
        object, "SpriteRenderer", R"({"color": {"r": 1, "g": 0.5, "b": 0}, "flipX": true, "sortingLayerName": "VFX",
        "sortingOrder": 19})");
    EXPECT_EQ(sprite.color, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(sprite.flipX);
    EXPECT_EQ(sprite.sortingLayerName, "VFX");
    EXPECT_EQ(sprite.sortingOrder, 19);

    auto& trail = testing_support::AddRegistered<engine::TrailRenderer>(
        object, "TrailRenderer", R"({"emitting": false, "time": 0.3, "startWidth": 0.2, "endWidth": 0})");
    EXPECT_FALSE(trail.emitting);
    EXPECT_FLOAT_EQ(trail.time, 0.3f);
    EXPECT_FLOAT_EQ(trail.endWidth, 0);

    auto& particles =
        testing_support::AddRegistered<ParticleSystem>(object, "ParticleSystem", R"({"emissionEnabled": false})");
    EXPECT_FALSE(particles.emissionEnabled);
    EXPECT_FALSE(particles.IsPlaying());
}

}  // namespace
