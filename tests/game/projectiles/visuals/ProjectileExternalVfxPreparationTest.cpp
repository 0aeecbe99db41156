/*
 * Checks the helpers that ready an effect template for use as a projectile's visual: neutralising
 * an instance's behaviour, physics and sounds, fetching templates by path, computing the
 * instance's rotation and limiting how often a sound may start. The instance tests build a small
 * object tree by hand, give its parts values the helper has to change, run the helper and read the
 * same parts back. The template and sound tests register assets in assets_ before loading them.
 * Template lookups and the sound gate remember earlier calls, so the order of calls inside those
 * tests is part of what they check.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/projectiles/ProjectileAssetTest.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"

namespace quorbit {
namespace {

namespace Utility = ProjectileExternalVfxUtility;
using engine::GameObject;
using engine::Vector3;

// Gameplay behaviour that a template may carry.
class Homing final : public engine::Component {};

using ProjectileExternalVfxPreparationTest = testing_projectiles::ProjectileAssetTest;

// The bodies are set moving and the particle modules switched on first, so the assertions show a
// change made by PrepareVisualOnly and not a default. One emitter and the trail sit on an inactive
// child, which a search limited to active objects would miss.
TEST_F(ProjectileExternalVfxPreparationTest, AVisualOnlyCopyRunsNoBehaviourPhysicsOrCollisions) {
    GameObject& root = GameObject::Create("pref_Pierce");
    auto& homing = root.AddComponent<Homing>();
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    auto& body2d = root.AddComponent<engine::Rigidbody2D>();
    body2d.velocity = {3, 4};
    body2d.angularVelocity = 90;
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.velocity = {1, 1, 1};
    body.angularVelocity = {0, 0, 5};
    GameObject& hidden = GameObject::Create("Burst", &root);
    hidden.SetActive(false);
    auto& burst = hidden.AddComponent<engine::ParticleSystem>();
    burst.collision.enabled = true;
    burst.trigger.enabled = true;
    // Sparks sits below EnergyTrails02 and is the exception to the switch to Hierarchy scaling
    // that Burst goes through. Its culling mode is still rewritten, so the exception covers the
    // scaling mode and not the whole emitter.
    auto& continuation = GameObject::Create("Sparks", &GameObject::Create("EnergyTrails02", &root))
                             .AddComponent<engine::ParticleSystem>();
    auto& trail = hidden.AddComponent<engine::TrailRenderer>();
    trail.autodestruct = true;

    Utility::PrepareVisualOnly(&root);
    EXPECT_FALSE(homing.Enabled());
    EXPECT_FALSE(collider.Enabled());
    EXPECT_EQ(body2d.velocity, (engine::Vector2{0, 0}));
    EXPECT_EQ(body2d.angularVelocity, 0);
    EXPECT_EQ(body2d.bodyType, engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(body.velocity, Vector3::Zero());
    EXPECT_EQ(body.angularVelocity, Vector3::Zero());
    EXPECT_TRUE(body.isKinematic);
    EXPECT_EQ(burst.main.scalingMode, engine::ParticleSystemScalingMode::Hierarchy) << "inactive parts included";
    EXPECT_EQ(continuation.main.scalingMode, engine::ParticleSystemScalingMode::Local) << "keeps its own";
    EXPECT_EQ(continuation.main.cullingMode, engine::ParticleSystemCullingMode::AlwaysSimulate);
    EXPECT_FALSE(burst.collision.enabled);
    EXPECT_FALSE(burst.trigger.enabled);
    EXPECT_FALSE(trail.autodestruct);
    EXPECT_FALSE(trail.emitting);
    EXPECT_EQ(trail.ClearCount(), 1);
    EXPECT_TRUE(trail.Enabled()) << "renderers are not scripts";
    // A null root has nothing to assert; the call passes by returning normally.
    Utility::PrepareVisualOnly(nullptr);
}

// The source is on an inactive child, disabled and already told to play, so PrepareAudio has to
// find it there, enable it and stop it. An authored volume of 0.5 comes out as 0.2, and the
// returned list holds exactly the sources found.
TEST_F(ProjectileExternalVfxPreparationTest, TemplateSoundsAreFlatQuietAndStopped) {
    assets_.Set("Audio/SFX/Shot", "", ".wav");
    GameObject& root = GameObject::Create("pref_Shot");
    GameObject& hidden = GameObject::Create("Audio", &root);
    hidden.SetActive(false);
    auto& source = hidden.AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Load("Audio/SFX/Shot");
    source.volume = 0.5f;
    source.playOnAwake = true;
    source.spatialBlend = 1;
    source.SetEnabled(false);
    source.Play();

    const std::vector<engine::AudioSource*> prepared = Utility::PrepareAudio(&root);
    EXPECT_EQ(prepared, std::vector<engine::AudioSource*>{&source});
    EXPECT_FALSE(source.playOnAwake);
    EXPECT_EQ(source.spatialBlend, 0);
    EXPECT_EQ(source.dopplerLevel, 0);
    EXPECT_FLOAT_EQ(source.volume, 0.2f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.Enabled());
    EXPECT_TRUE(Utility::PrepareAudio(nullptr).empty());
}

// Both outcomes of a lookup are remembered: Shot is still returned after its asset is erased, and
// Late stays missing after its asset is added. An asset therefore has to be registered before the
// first request for its path.
TEST_F(ProjectileExternalVfxPreparationTest, TemplatesAreAskedForOncePerPath) {
    assets_.Set("Prefabs/VFX/Shot", R"({"name": "Shot"})", ".json");
    const auto shot = Utility::Template("Prefabs/VFX/Shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Name(), "Shot");
    assets_.Erase("Prefabs/VFX/Shot");
    EXPECT_EQ(Utility::Template("Prefabs/VFX/Shot"), shot);

    EXPECT_FALSE(Utility::Template("Prefabs/VFX/Late"));
    assets_.Set("Prefabs/VFX/Late", R"({"name": "Late"})", ".json");
    EXPECT_FALSE(Utility::Template("Prefabs/VFX/Late")) << "a miss is kept too";
    EXPECT_FALSE(Utility::Template(""));
    EXPECT_FALSE(Utility::Template("  "));
}

// Rotating a vector by a quaternion leaves small rounding errors, so each component is compared
// within 1e-5 and not exactly.
void ExpectVector(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Without an Euler turn the template's local z lands on world x, its y on world z and its x on
// world y. A template authored facing along z thus points along x, the direction of an unrotated
// projectile in the play plane.
TEST_F(ProjectileExternalVfxPreparationTest, TemplatesTurnFromFacingForwardIntoThePlayPlane) {
    struct Case {
        const char* what;
        const char* key;
        const char* path;
        Vector3 euler;
        Vector3 forward, up, right;
    };
    // The second row fixes the order of the product. Laying down first sends forward to (1, 0, 0),
    // and the 90 degree turn about z then gives (0, 1, 0); in the opposite order the turn would
    // leave z alone and forward would end at (1, 0, 0). The pierce rows are chosen once by path
    // and once by key, with the same result.
    const Case cases[] = {
        {"plain", "Shot", "Prefabs/VFX/Shot", {}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        // The Euler turn comes first in the product, so it turns the already laid-down template about z.
        {"quarter turn about z", "Shot", "Prefabs/VFX/Shot", {0, 0, 90}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}},
                // The pierce art rolls a quarter turn about its own forward axis.
        {"baked pierce shot", "Shot", "Prefabs/VFX/SpaceShooter/Composites/PF_PierceShot_Baked", {}, {1, 0, 0},
         {0, -1, 0}, {0, 0, 1}},
        {"pierce muzzle", "Muzzle_Pierce", "Prefabs/VFX/Muzzle", {}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectileConfig config;
        config.Key = c.key;
        config.ExternalVfxPath = c.path;
        config.ExternalVfxEuler = c.euler;
        const engine::Quaternion rotation = Utility::Rotation(config);
        // All three axes are needed: the pierce rows share their forward with the plain row and
        // differ from it in up and right alone.
        ExpectVector(rotation * Vector3{0, 0, 1}, c.forward);
        ExpectVector(rotation * Vector3{0, 1, 0}, c.up);
        ExpectVector(rotation * Vector3{1, 0, 0}, c.right);
    }
}

// Two limits act together: a clip may start three times within one frame, and in a later frame it
// must also wait for an interval since its last accepted start.
TEST_F(ProjectileExternalVfxPreparationTest, TemplateSoundsAreRateLimitedPerClip) {
    assets_.Set("Audio/SFX/Hit", "", ".wav");
    assets_.Set("Audio/SFX/Kill", "", ".wav");
    const auto hit = engine::AudioClip::Load("Audio/SFX/Hit");
    const auto kill = engine::AudioClip::Load("Audio/SFX/Kill");
    Frame();

    EXPECT_FALSE(Utility::CanPlayAudio(std::nullopt));
    EXPECT_TRUE(Utility::CanPlayAudio(hit));
    EXPECT_TRUE(Utility::CanPlayAudio(hit)) << "no interval within one frame";
    EXPECT_TRUE(Utility::CanPlayAudio(hit));
    EXPECT_FALSE(Utility::CanPlayAudio(hit)) << "a fourth start in one frame";
    EXPECT_TRUE(Utility::CanPlayAudio(kill)) << "each clip has its own gate";

    // Time since the accepted start runs 0.02, 0.03, then 0.04 s, and the last is enough. Had the
    // refusals restarted the wait, the third frame would be just 0.01 s after one and would be
    // refused too.
    Frame(0.02);
    EXPECT_FALSE(Utility::CanPlayAudio(hit)) << "0.02 s after the last accepted start";
    Frame(0.01);
    EXPECT_FALSE(Utility::CanPlayAudio(hit)) << "a refusal does not move the gate: still 0.03 s";
    Frame(0.01);
    EXPECT_TRUE(Utility::CanPlayAudio(hit));
    EXPECT_TRUE(Utility::CanPlayAudio(hit)) << "the new frame counts afresh";
}

}  // namespace
}  // namespace quorbit
