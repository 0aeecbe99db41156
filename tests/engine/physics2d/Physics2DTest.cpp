/*
 * Places colliders in an empty scene through the fixture's Circle and Box helpers, then puts the
 * static Physics2D queries (point, overlap, raycast, circle cast) to them. The expected results
 * are collider addresses, so a test fails if the right shape is hit on the wrong object. Lists are
 * compared in full, which also pins their order. The last test builds the same components from
 * JSON templates. Where a destroyed object must be gone, a frame is run before the next query.
 */
#include "engine/physics2d/Physics2D.h"

#include <cmath>

#include <gtest/gtest.h>

#include "ColliderFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "support/RegisteredComponent.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

using testing_support::Layer;
using Physics2DTest = testing_support::ColliderFixture;

// Expected points are picked just inside or just outside each border, and (1, 0) lies exactly on
// the circle's edge.
TEST_F(Physics2DTest, PointsInsideCirclesAndTurnedBoxesAreFoundEdgesIncluded) {
    const Collider2D& circle = Circle({0, 0}, 1);
    // A 2 x 2 box turned 45 degrees: a diamond reaching sqrt(2) along the axes.
    const Collider2D& diamond = Box({5, 0}, {2, 2}, 45);
    struct Case {
        Vector2 point;
        const Collider2D* expected;
    };
    // The circle accepts (0.6, 0.6) at distance 0.85 and refuses (0.75, 0.75) at 1.06. For the
    // diamond the sum of both distances from (5, 0) must stay within 1.414: (6.4, 0) gives 1.4 and
    // is in, while (5.9, 0.9) gives 1.8 and is out, though it lies within the diamond's bounding
    // box.
    const Case cases[] = {
        {{0.6f, 0.6f}, &circle}, {{1, 0}, &circle},       {{0.75f, 0.75f}, nullptr},
        {{6.4f, 0}, &diamond},   {{5.9f, 0.9f}, nullptr}, {{5, 1.41f}, &diamond},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.expected) << c.point.x << ", " << c.point.y;
}

TEST_F(Physics2DTest, ColliderShapesFollowOffsetScaleAndParent) {
    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 3, 1});
    auto& circle = GameObject::Create("Circle", &parent).AddComponent<CircleCollider2D>();
    // The parent's x scale doubles this offset, so it moves the centre from 10 to 12.
    circle.SetOffset({1, 0});
    circle.SetRadius(0.5f);
    // Centre (12, 0), radius 0.5 x the larger scale 3.
    EXPECT_EQ(Physics2D::OverlapPoint({13.4f, 0}), &circle);
    // This point is 1.6 from the centre, past the radius of 1.5. It is only 0.4 from the parent's
    // position, so an ignored offset would turn it into a hit.
    EXPECT_EQ(Physics2D::OverlapPoint({10.4f, 0}), nullptr);

    auto& box = GameObject::Create("Box").AddComponent<BoxCollider2D>();
    box.GetTransform().SetPosition({0, 20, 0});
    // The turn swaps the box's sides and also swings its offset from x to y, so both checks below
    // fail if either step is left out.
    box.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    box.GetTransform().SetLocalScale({2, 1, 1});
    box.SetSize({1, 4});
    box.SetOffset({1, 0});
    // Offset turned to (0, 2) and doubled; the 2 x 4 box is turned to 4 wide and 2 high.
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 22}), &box);
    // The box spans y from 21 to 23, so 23.1 is just above it.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 23.1f}), nullptr);
}

TEST_F(Physics2DTest, OverlapsHonourTheLayerMaskAndSkipDisabledOrInactiveColliders) {
    // Colliders are created in the order the lists below expect. The wall's centre is 1.5 from the
    // query centre, less than the radii's sum of 2, and the crate's right side at x = -1 just
    // touches the query circle.
    CircleCollider2D& enemy = Circle({0, 0}, 1, 3, "Enemy");
    CircleCollider2D& wall = Circle({1.5f, 0}, 1, 5, "Wall");
    BoxCollider2D& crate = Box({-1.5f, 0}, {1, 1}, 0, 3, "Crate");
    CircleCollider2D& off = Circle({0, 0}, 1, 3, "Off");
    off.SetEnabled(false);
    GameObject& hidden = GameObject::Create("Hidden");
    // The child sits below an inactive parent, so its collider is out of the queries although it
    // was never disabled itself.
    hidden.SetActive(false);
    auto& inactive = GameObject::Create("Inside", &hidden).AddComponent<CircleCollider2D>();
    inactive.layer = 3;
    Circle({0, 0}, 1, 40, "BadLayer");  // no such layer: never seen

    using List = std::vector<Collider2D*>;
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1), (List{&enemy, &wall, &crate}));
    // A mask picks layers by bit, so the wall on layer 5 drops out and the other two keep their
    // order.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1, Layer(3)), (List{&enemy, &crate}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, Layer(5)), &wall);
    // The query box covers x from -2 to 2 and y from -0.25 to 0.25, and reaches all three; joining
    // two layer bits lets both layers through.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {4, 0.5f}, 0, Layer(3) | Layer(5)), (List{&enemy, &wall, &crate}));
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, 0, Layer(7)), nullptr);

    // The order of these calls matters: the hidden object comes back before the disabled collider,
    // and the expected list follows that order, not the order of creation.
    hidden.SetActive(true);
    off.SetEnabled(true);
    enemy.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f, Layer(3)), (List{&inactive, &off}))
        << "enabled again, in the order they were enabled";
    engine::SceneGraph::Destroy(&hidden);
    // Destruction takes effect with the frame, and the child goes with its destroyed parent.
    Frame();
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f, Layer(3)), (List{&off}));
}

TEST_F(Physics2DTest, TurnedBoxesOverlapOnlyWhenNoAxisSeparatesThem) {
    // The diamond holds the points where |x| + |y| is at most 1.414. The first query box has its
    // nearest corner at (0.5, 0.5), sum 1, so it overlaps; the second has it at (0.8, 0.8), sum
    // 1.6, so it doesn't.
    const Collider2D& diamond = Box({0, 0}, {2, 2}, 45);
    // Their bounding boxes overlap in both cases; only the first really touches the diamond.
    EXPECT_EQ(Physics2D::OverlapBox({1, 1}, {1, 1}, 0), &diamond);
    EXPECT_EQ(Physics2D::OverlapBox({1.3f, 1.3f}, {1, 1}, 0), nullptr);
    // A thin query box reaches the diamond only when turned along its diagonal.
    EXPECT_EQ(Physics2D::OverlapBox({1.6f, 1.6f}, {0.2f, 3}, 0), nullptr);
    // Upright, the thin box starts at x = 1.5, beyond the diamond's tip at 1.414. Turned by -45
    // degrees its long side lies along the line to the origin and reaches in to 2.26 - 1.5 = 0.76,
    // past the diamond's face at 1.
    EXPECT_EQ(Physics2D::OverlapBox({1.6f, 1.6f}, {0.2f, 3}, -45), &diamond);
    // The centre is 1.70 from the origin and the face is at 1, leaving a gap of 0.70: a radius of
    // 0.3 falls short and 0.7 just closes it.
    EXPECT_EQ(Physics2D::OverlapCircle({1.2f, 1.2f}, 0.3f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({1.2f, 1.2f}, 0.7f), &diamond);
}

TEST_F(Physics2DTest, RaycastReportsPointNormalDistanceAndCollider) {
    const Collider2D& circle = Circle({5, 0}, 1);
    const Collider2D& box = Box({0, 6}, {2, 2}, 90);
    // The direction has length 2, yet the distance is expected in world units, so the ray must
    // normalise it first.
    const auto hit = Physics2D::Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &circle);
    EXPECT_TRUE(NearlyEqual(hit->point, {4, 0}));
    EXPECT_TRUE(NearlyEqual(hit->normal, {-1, 0}));
    EXPECT_NEAR(hit->distance, 4, 1e-4f);

    const auto up = Physics2D::Raycast({0.5f, 0}, {0, 1});
    ASSERT_TRUE(up);
    EXPECT_EQ(up->collider, &box);
    EXPECT_TRUE(NearlyEqual(up->point, {0.5f, 5}));
    EXPECT_TRUE(NearlyEqual(up->normal, {0, -1}));

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.9f)) << "beyond the distance";
    // A ray runs one way only; nothing lies on the negative x side.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0})) << "no direction";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::kInfinity, Layer(1)));

    // A ray that starts inside a collider reports it at once, with distance 0 and its own origin
    // as the hit point.
    const auto inside = Physics2D::Raycast({5.2f, 0}, {0, 1});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->collider, &circle);
    EXPECT_EQ(inside->distance, 0);
    EXPECT_TRUE(NearlyEqual(inside->point, {5.2f, 0}));
}

TEST_F(Physics2DTest, RaycastAllOrdersHitsByDistanceWhateverTheEnableOrder) {
    // The farthest collider is created first, so a result left in enable order would fail.
    const Collider2D& far = Circle({9, 0}, 1, 0, "Far");
    const Collider2D& near = Box({3, 0}, {1, 1}, 0, 0, "Near");
    const Collider2D& middle = Circle({6, 0.5f}, 1, 2, "Middle");
    Circle({6, 5}, 1, 0, "Aside");
    Circle({-4, 0}, 1, 0, "Behind");

    const auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &near);
    EXPECT_EQ(hits[1].collider, &middle);
    EXPECT_EQ(hits[2].collider, &far);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
    // The middle circle's centre is 0.5 off the ray, so the ray enters it sqrt(1 - 0.25) = 0.87
    // before x = 6, at about 5.13.
    EXPECT_NEAR(hits[1].distance, 6 - std::sqrt(0.75f), 1e-4f);
    EXPECT_NEAR(hits[2].distance, 8, 1e-4f);

    // The limit of 8.5 still admits the far circle at 8, and the mask removes the middle one on
    // layer 2.
    const auto masked = Physics2D::RaycastAll({0, 0}, {1, 0}, 8.5f, Layer(0));
    ASSERT_EQ(masked.size(), 2u);
    EXPECT_EQ(masked[0].collider, &near);
    EXPECT_EQ(masked[1].collider, &far);
}

TEST_F(Physics2DTest, CircleCastTouchesSidesAndRoundedCorners) {
    const Collider2D& circle = Circle({6, 0}, 1);
    const auto side = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0});
    ASSERT_TRUE(side);
    EXPECT_EQ(side->collider, &circle);
    // The distance is how far the cast circle's centre travels: contact comes when the centres are
    // 1 + 0.5 apart, at 6 - 1.5. The reported point lies on the collider's surface instead, at x =
    // 5.
    EXPECT_NEAR(side->distance, 4.5f, 1e-4f);
    EXPECT_TRUE(NearlyEqual(side->point, {5, 0}));
    EXPECT_TRUE(NearlyEqual(side->normal, {-1, 0}));

    const Collider2D& box = Box({0, 5}, {2, 2});
    // Passing the box's corner (1, 4) at a slant: the cast circle touches the corner itself.
    const auto corner = Physics2D::CircleCast({1.6f, 0}, 0.8f, {0, 1}, 10, Layer(0));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->collider, &box);
    // The path runs 0.6 beside the corner and the radius is 0.8, so contact comes sqrt(0.64 -
    // 0.36) = 0.53 before y = 4, at about 3.47. That is why a limit of 3.4 below finds nothing.
    EXPECT_NEAR(corner->distance, 4 - std::sqrt(0.64f - 0.36f), 1e-4f);
    EXPECT_TRUE(NearlyEqual(corner->point, {1, 4}, 1e-3f));
    // A ray on the same line misses the box.
    EXPECT_FALSE(Physics2D::Raycast({1.6f, 0}, {0, 1}, 10));
    EXPECT_FALSE(Physics2D::CircleCast({1.6f, 0}, 0.8f, {0, 1}, 3.4f)) << "stops short";
}

TEST_F(Physics2DTest, TemplatesBuildCollidersAndBodiesByName) {
    GameObject& object = GameObject::Create("Target");
    // The offset names only x, so y must come out as 0. With centre (1, 0) and radius 2 the circle
    // reaches x = 3, which puts the point queried below just inside.
    auto& circle = testing_support::AddRegistered<CircleCollider2D>(
        object, "CircleCollider2D", R"({"radius": 2, "offset": {"x": 1}, "layer": 6, "isTrigger": true})");
    EXPECT_FLOAT_EQ(circle.Radius(), 2);
    EXPECT_TRUE(NearlyEqual(circle.Offset(), {1, 0}));
    EXPECT_TRUE(circle.isTrigger);
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 0}, Layer(6)), &circle) << "triggers answer queries too";

    auto& box =
        testing_support::AddRegistered<BoxCollider2D>(object, "BoxCollider2D", R"({"size": {"x": 3, "y": 0.5}})");
    EXPECT_TRUE(NearlyEqual(box.Size(), {3, 0.5f}));

    auto& body = testing_support::AddRegistered<engine::Rigidbody2D>(
        object, "Rigidbody2D",
        R"({"bodyType": "Kinematic", "gravityScale": 0, "constraints": 4, "velocity": {"y": 2}})");
    EXPECT_EQ(body.bodyType, engine::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(body.gravityScale, 0);
    // The template gives the constraints as a plain number, which must map onto the enum value.
    EXPECT_EQ(body.constraints, engine::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_TRUE(NearlyEqual(body.velocity, {0, 2}));
    // The velocity of 2 upward would show in the position after these frames if bodies were moved.
    Frames(3);
    EXPECT_TRUE(NearlyEqual(object.GetTransform().Position(), Vector3{})) << "bodies are not simulated";

    // A 3D body is added to the object that already holds the 2D one, so both kinds can share an
    // object.
    auto& body3d = testing_support::AddRegistered<engine::Rigidbody>(object, "Rigidbody", R"({"isKinematic": true})");
    EXPECT_TRUE(body3d.isKinematic);
}

}  // namespace
