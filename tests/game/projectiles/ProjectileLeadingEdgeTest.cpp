#include "projectiles/ProjectileLeadingEdge.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

// Records the segment it was asked about and answers with a hit at a fixed point.
struct Recorder {
    Vector3 from, to;
    float radius = 0;
    std::optional<Vector3> hitAt;
    TargetModel* target = reinterpret_cast<TargetModel*>(this);  // only compared, never read

    ProjectilePathHitResolver Resolver() {
        return [this](Vector3 f, Vector3 dir, float length, float r, TargetModel*, TargetModel*& hit, Vector3& point) {
            from = f;
            to = f + dir * length;
            radius = r;
            hit = hitAt ? target : nullptr;
            if (hitAt) point = *hitAt;
            return hitAt.has_value();
        };
    }
};

TEST(ProjectileLeadingEdge, WithoutAForwardReachTheStepItselfIsTested) {
    Recorder recorder;
    EXPECT_FALSE(ProjectileLeadingEdge::Test(recorder.Resolver(), {0, 1}, {0, 2}, {1, 0}, 0, 0, 0, nullptr));
    ExpectNear(recorder.from, {0, 1});
    ExpectNear(recorder.to, {0, 2});
    EXPECT_FLOAT_EQ(recorder.radius, 0.001f);
}

struct ReachCase {
    float forward0, forward1;
    Vector3 hitAt;
    Vector3 center;  // the body's centre when its leading edge is at the hit point
};

class ProjectileLeadingEdgeTest : public testing::TestWithParam<ReachCase> {};

// A body 0.2 wide whose capsule reaches Forward 0.4 ahead of its centre (half-extents 0.5 and 0.1 about it)
// reaches 0.4 / 0.1 × 0.12 = 0.48 at hit radius 0.12; one lying wholly ahead, from 0.2 to 1.0, reaches 1.08.
TEST_P(ProjectileLeadingEdgeTest, TheLeadingEdgeTouchesTheTargetAndTheCentreStaysBehindIt) {
    const ReachCase c = GetParam();
    Recorder recorder;
    recorder.hitAt = c.hitAt;

    const auto hit =
        ProjectileLeadingEdge::Test(recorder.Resolver(), {0, 1}, {0, 2}, {1, 0}, 0.12f, c.forward0, c.forward1, nullptr);

    ExpectNear(recorder.from, {0, 1 + c.forward0});
    ExpectNear(recorder.to, {0, 2 + c.forward1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Target, recorder.target);
    ExpectNear(hit->Point, c.hitAt);
    ExpectNear(hit->Center, c.center);
}

INSTANTIATE_TEST_SUITE_P(Reaches, ProjectileLeadingEdgeTest,
                         testing::Values(ReachCase{0.48f, 0.48f, {0, 2}, {0, 1.52f}},
                                         ReachCase{1.08f, 1.08f, {0, 2.5f}, {0, 1.42f}},
                                         // A reach growing over the step is read where the hit lies.
                                         ReachCase{0, 1, {0, 2}, {0, 1.5f}},
                                         // A hit behind the start is held to it.
                                         ReachCase{0.5f, 0.5f, {0, 1}, {0, 0.5f}}));

TEST(ProjectileLeadingEdge, AStandingStepTestsAlongTheGivenAxis) {
    Recorder recorder;
    ProjectileLeadingEdge::Test(recorder.Resolver(), {3, 3}, {3, 3}, {1, 0}, 0.2f, 0.5f, 0.5f, nullptr);
    ExpectNear(recorder.from, {3.5f, 3});
    ExpectNear(recorder.to, {3.5f, 3});
}

}  // namespace
}  // namespace quorbit
