/*
 * Checks that a pooled projectile carries nothing over from its last flight. One shot is fired
 * fresh and its object tree written out as text; another is fired as one kind, flown, released and
 * fired again as the kind of the fresh one, and the two texts must match. Both texts are taken
 * right after firing, before a tick can change them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/projectiles/ProjectileFixture.h"

namespace quorbit {
namespace {

using engine::GameObject;

// What a fired projectile's tree reads below its top's name: every node's flag and pose, every sprite, trail
// and particle system's state.
void Describe(const GameObject& node, std::ostringstream& out, bool top) {
    const engine::Transform& t = node.GetTransform();
    // The top's name is left out so that shots fired under different keys can compare equal; the
    // names of the children do count.
    out << (top ? "" : node.Name()) << " active=" << node.ActiveSelf() << " pos=" << t.LocalPosition().x << ','
        << t.LocalPosition().y << " rot=" << t.LocalRotation().z << ',' << t.LocalRotation().w
        << " scale=" << t.LocalScale().x << ',' << t.LocalScale().y << '\n';
    if (const auto* r = node.GetComponent<engine::SpriteRenderer>())
        out << "  sprite enabled=" << r->Enabled() << " color=" << r->color.r << ',' << r->color.g << ',' << r->color.b
            << ',' << r->color.a << " order=" << r->sortingOrder << " layer=" << r->sortingLayerName
            << " flip=" << r->flipX << r->flipY << " image=" << r->sprite.get() << '\n';
    if (const auto* trail = node.GetComponent<engine::TrailRenderer>())
        out << "  trail enabled=" << trail->Enabled() << " emitting=" << trail->emitting << " time=" << trail->time
            << " width=" << trail->startWidth << ',' << trail->endWidth << '\n';
    if (const auto* particles = node.GetComponent<engine::ParticleSystem>())
        out << "  particles playing=" << particles->IsPlaying() << '\n';
    // Children are written depth first in their order, so a child added, lost or moved to another
    // place changes the text as well.
    for (const GameObject* child : node.Children()) Describe(*child, out, false);
}

std::string Describe(const Projectile& projectile) {
    std::ostringstream out;
    Describe(projectile.GetGameObject(), out, true);
    return out.str();
}

enum class Kind { Shot, BeamOnlyShot, ContinuousBeam };

struct ReuseCase {
    Kind first, then;
};

class ProjectilePoolReuseTest : public testing_support::ProjectileFixture,
                                public testing::WithParamInterface<ReuseCase> {
protected:
    // The key picks the pool an instance comes from, and the kind sets just the two beam flags, so
    // two configs of one kind differ in nothing but the key.
    static ProjectileConfig As(Kind kind, const char* key) {
        ProjectileConfig config = Shot(10, 0.5f);
        config.Key = key;
        config.BeamOnly = kind == Kind::BeamOnlyShot;
        config.ContinuousBeam = kind == Kind::ContinuousBeam;
        return config;
    }
};

TEST_P(ProjectilePoolReuseTest, AShotReleasedThenFiredAsAnotherKindReadsLikeAFreshOne) {
    const Projectile* fresh = Fire(As(GetParam().then, "Fresh"), {0, 3});
    ASSERT_NE(fresh, nullptr);
    // Taken before Run, which would move this shot along with the used one.
    const std::string expected = Describe(*fresh);

    Projectile* used = Fire(As(GetParam().first, "Reused"), {0, 3});
    ASSERT_NE(used, nullptr);
    // Three units at 10 a second take at least 0.3 s, so 0.2 s ends before the shot completes.
    Run(0.2f);  // in flight, its parts moved and drawn
    used->ForceRelease();
    const Projectile* again = Fire(As(GetParam().then, "Reused"), {0, 3});
    // Without this the comparison could pass on a newly made instance and prove nothing about
    // reuse.
    ASSERT_EQ(again, used);

    EXPECT_EQ(Describe(*again), expected);
}

// The pairs cross between kinds in both directions, since a part switched on by one kind and a
// part switched off by it can each be left behind.
INSTANTIATE_TEST_SUITE_P(Kinds, ProjectilePoolReuseTest,
                         testing::Values(ReuseCase{Kind::Shot, Kind::Shot}, ReuseCase{Kind::Shot, Kind::ContinuousBeam},
                                         ReuseCase{Kind::ContinuousBeam, Kind::Shot},
                                         ReuseCase{Kind::BeamOnlyShot, Kind::Shot},
                                         ReuseCase{Kind::ContinuousBeam, Kind::ContinuousBeam}));

}  // namespace
}  // namespace quorbit
