/*
 * Checks the rendering components through the state they hold: the world bounds of sprites, the
 * play, stop and clear counts of particle systems, and the settings that JSON templates write into
 * sprite, trail and particle components. The template tests add a component by its registered name
 * and then read its fields back. Values the JSON leaves out must keep their defaults.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/MaterialAssets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "support/AssetFolder.h"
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

// The corners are compared with a tolerance, and a failure prints the actual ones, since the
// comparison itself yields only true or false.
void ExpectBounds(const Bounds& actual, Vector3 min, Vector3 max) {
    EXPECT_TRUE(NearlyEqual(actual.Min(), min)) << actual.Min().x << ", " << actual.Min().y << ", " << actual.Min().z;
    EXPECT_TRUE(NearlyEqual(actual.Max(), max)) << actual.Max().x << ", " << actual.Max().y << ", " << actual.Max().z;
}

TEST_F(RenderStandInsTest, SpriteBoundsFollowSizePivotFlipAndTransform) {
    // 200 x 100 pixels at 100 per unit: 2 x 1 units.
    const auto centred = std::make_shared<engine::Sprite>(engine::Sprite{"Ship", {0, 0, 200, 100}, {0.5f, 0.5f}, 100});
    // With the pivot at (0, 0) the whole sprite lies to the upper right of its position.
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
    // Scaled by (2, 3) the 2 x 1 sprite is 4 x 3 around (3, 4), so x runs from 1 to 5 and y from
    // 2.5 to 5.5. Flipping on both axes mirrors the corner sprite through its pivot at (1, 1), so
    // it reaches down to (-1, 0) instead of up to (3, 2). Without a sprite the bounds shrink to
    // the position.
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
        // Each case gets its own object, so no transform or flip carries over from the one before.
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
    // The child is made inactive before it gets its system, yet the calls on the parent must still
    // reach it.
    spark.SetActive(false);
    auto& child = spark.AddComponent<ParticleSystem>();

    // Called without arguments, Play and Clear include the children; Stop(false) below is the way
    // to leave them out.
    parent.Play();
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop(false);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_TRUE(child.IsPlaying()) << "without children only the system itself";

    // The parent has already stopped, but the call is counted again and its clear still happens.
    parent.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.ClearCount(), 1) << "stopping with clear removes the live particles";
    parent.Clear();
    // One clear came with the stop above and one from the direct call, for parent and child alike.
    EXPECT_EQ(parent.ClearCount(), 2);
    EXPECT_EQ(child.ClearCount(), 2);
    // The parent was stopped twice, by the call without children and by the one with them.
    EXPECT_EQ(parent.StopCount(), 2);
    EXPECT_EQ(child.PlayCount(), 1);
}

TEST_F(RenderStandInsTest, TemplatesBuildRenderersAndEffectsByName) {
    GameObject& object = GameObject::Create("Shot");
    auto& sprite = testing_support::AddRegistered<SpriteRenderer>(
        object, "SpriteRenderer", R"({"color": {"r": 1, "g": 0.5, "b": 0}, "flipX": true, "sortingLayerName": "VFX",
        "sortingOrder": 19})");
    // Alpha is missing from the template and reads as 1.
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
        testing_support::AddRegistered<ParticleSystem>(object, "ParticleSystem", R"({"emission": {"enabled": false}})");
    EXPECT_FALSE(particles.emission.enabled);
    // Adding a particle system doesn't start it, so code that wants particles has to call Play.
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(RenderStandInsTest, EffectTemplatesAuthorParticleModulesTrailsAndMaterials) {
    testing_support::AssetFolder assets;
    assets.Use();
    // The material is written before the renderers are built, because their templates name it by
    // path. It has no shader, which doesn't keep it from loading.
    assets.Set("Materials/VFX/Glow", R"({"colors": {"_Color": [1, 1, 1, 1]}})", ".json");
    GameObject& object = GameObject::Create("Glow");

    // The same kind of setting appears in several forms on purpose: a plain number, a min and max
    // pair, a curve with a multiplier, and a pair of curves. The form used decides the mode of the
    // stored value.
    auto& particles = testing_support::AddRegistered<ParticleSystem>(object, "ParticleSystem", R"({
        "main": {"loop": false, "startLifetime": {"min": 0.2, "max": 0.4}, "startSize": 2,
                 "startColor": {"min": [1, 0, 0, 1], "max": [0, 0, 1, 0.5]}, "scalingMode": "Hierarchy",
                 "cullingMode": "AlwaysSimulate", "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
        "shape": {"shapeType": "Circle", "radius": 0.3},
        "colorOverLifetime": {"enabled": true, "color": {"gradient": {"colorKeys": [{"time": 0, "color": [1, 1, 1]}],
                                                                       "alphaKeys": [{"time": 1, "alpha": 0}]}}},
        "sizeOverLifetime": {"enabled": true, "size": {"curve": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
                                                        "multiplier": 2}},
        "trails": {"enabled": true, "lifetime": {"curveMin": [{"time": 0, "value": 0.1}], "curveMax": []}},
        "collision": {"enabled": true}, "trigger": {"enabled": true}})");
    EXPECT_FALSE(particles.main.loop);
    EXPECT_EQ(particles.main.startLifetime, engine::MinMaxCurve::TwoConstants(0.2f, 0.4f));
    EXPECT_EQ(particles.main.startSize, engine::MinMaxCurve::Constant(2));
    EXPECT_EQ(particles.main.startColor, engine::MinMaxGradient::TwoColors({1, 0, 0, 1}, {0, 0, 1, 0.5f}));
    EXPECT_EQ(particles.main.scalingMode, engine::ParticleSystemScalingMode::Hierarchy);
    EXPECT_EQ(particles.main.cullingMode, engine::ParticleSystemCullingMode::AlwaysSimulate);
    EXPECT_EQ(particles.main.simulationSpace, engine::ParticleSystemSimulationSpace::World);
    EXPECT_EQ(particles.main.startSpeed, engine::MinMaxCurve::Constant(5)) << "unnamed settings keep their defaults";
    EXPECT_EQ(particles.emission.bursts, (std::vector<engine::ParticleBurst>{{0, 12}}));
    EXPECT_EQ(particles.shape.shapeType, engine::ParticleSystemShapeType::Circle);
    EXPECT_EQ(particles.colorOverLifetime.color.mode, engine::ParticleGradientMode::Gradient);
    // The only alpha key gives 0 and the only colour key gives white, so the end colour is fully
    // transparent white.
    EXPECT_EQ(particles.colorOverLifetime.color.gradientMax.Evaluate(1), (engine::Color{1, 1, 1, 0}));
    EXPECT_EQ(particles.sizeOverLifetime.size.curveMultiplier, 2);
    // The curve falls in a straight line from 1 to 0, so 0.25 gives 0.75. The multiplier of 2 is
    // stored beside the curve and not worked into it, or this would read 1.5.
    EXPECT_FLOAT_EQ(particles.sizeOverLifetime.size.curveMax.Evaluate(0.25f), 0.75f);
    // Naming the two curves is enough to select this mode, even though one of them is an empty
    // list.
    EXPECT_EQ(particles.trails.lifetime.mode, engine::ParticleCurveMode::TwoCurves);
    EXPECT_TRUE(particles.collision.enabled);
    EXPECT_TRUE(particles.trigger.enabled);

    auto& renderer = testing_support::AddRegistered<engine::ParticleSystemRenderer>(
        object, "ParticleSystemRenderer",
        R"({"renderMode": "Stretch", "maxParticleSize": 2, "materials": ["Materials/VFX/Glow", "Materials/VFX/None"]})");
    EXPECT_EQ(renderer.renderMode, engine::ParticleSystemRenderMode::Stretch);
    EXPECT_EQ(renderer.maxParticleSize, 2);
    // Two slots are expected although one material is missing, so the positions of the others
    // don't shift.
    ASSERT_EQ(renderer.sharedMaterials.size(), 2u);
    // The renderer holds the cached material itself, not a copy, which makes the pointers equal.
    EXPECT_EQ(renderer.sharedMaterials[0], engine::MaterialAssets::LoadMaterial("Materials/VFX/Glow"));
    EXPECT_FALSE(renderer.sharedMaterials[1]) << "a missing material leaves its slot empty";

    auto& trail = testing_support::AddRegistered<engine::TrailRenderer>(object, "TrailRenderer", R"({
        "widthCurve": [{"time": 0, "value": 1}, {"time": 1, "value": 0}], "widthMultiplier": 0.44,
        "colorGradient": {"colorKeys": [{"time": 0, "color": [0, 1, 0]}], "mode": "Fixed"},
        "minVertexDistance": 0.05, "alignment": "TransformZ", "textureMode": "Tile",
        "numCornerVertices": 2, "numCapVertices": 3, "materials": ["Materials/VFX/Glow"]})");
    // As with the particle curve, the width multiplier of 0.44 is kept apart and doesn't scale
    // this value.
    EXPECT_FLOAT_EQ(trail.widthCurve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(trail.widthMultiplier, 0.44f);
    EXPECT_EQ(trail.colorGradient.Mode(), engine::GradientMode::Fixed);
    EXPECT_FLOAT_EQ(trail.minVertexDistance, 0.05f);
    EXPECT_EQ(trail.alignment, engine::LineAlignment::TransformZ);
    EXPECT_EQ(trail.textureMode, engine::LineTextureMode::Tile);
    EXPECT_EQ(trail.numCornerVertices, 2);
    EXPECT_EQ(trail.numCapVertices, 3);
    // The single shared material is the first of the list, and the trail and the particle renderer
    // hold the same object.
    EXPECT_EQ(trail.SharedMaterial(), renderer.sharedMaterials[0]);
}

}  // namespace
