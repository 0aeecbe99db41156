// The broad phase must answer exactly like a scan of every collider, whatever changed since the
// last query and however the colliders are spread.

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ColliderFixture.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/detail/BruteForceQueries.h"
#include "engine/scene/SceneGraph.h"

namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Quaternion;
using engine::RaycastHit2D;
using engine::Vector2;
using engine::Vector3;
using testing_support::Layer;
using List = std::vector<Collider2D*>;

using Physics2DBroadPhaseTest = testing_support::ColliderFixture;

// The changes reach the collider by different routes: its own transform, its parent's, a new
// parent, or its shape. A stale index entry for one of them shows up as a miss at the new place or
// a hit at the old one.
TEST_F(Physics2DBroadPhaseTest, QueriesSeeCollidersWhereTheirObjectsAreNow) {
    // Each case's collider sits on a child at (2, 0) under its own parent, 100 apart; the change
    // comes after a query has indexed it, without a frame.
    struct Case {
        std::string change;
        std::function<void(GameObject& parent, engine::CircleCollider2D& collider)> apply;
        Vector2 nowInside;
        // Both points are relative to the case's base. This one is empty when the old place stays
        // covered, as when the radius grows to 2 around the same centre.
        std::optional<Vector2> noLongerInside;
    };
    const std::vector<Case> cases{
        {"moved",
         [](GameObject&, auto& c) {
             c.GetTransform().SetPosition(c.GetTransform().Position() + Vector3{3, 0, 0});
         },
         {5, 0},
         Vector2{2, 0}},
        {"local move",
         [](GameObject&, auto& c) {
             c.GetTransform().SetLocalPosition({2, 4, 0});
         },
         {2, 4},
         Vector2{2, 0}},
        {"parent moved",
         [](GameObject& p, auto&) {
             p.GetTransform().SetPosition(p.GetTransform().Position() + Vector3{0, 3, 0});
         },
         {2, 3},
         Vector2{2, 0}},
        {"parent turned",
         [](GameObject& p, auto&) { p.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90)); },
         {0, 2},
         Vector2{2, 0}},
        {"parent scaled",
         [](GameObject& p, auto&) {
             // The centre goes from 2 to 6 and the radius from 0.5 to 1.5. The point at 7.2 is
             // inside only if the radius scales too, since unscaled the circle would end at 6.5.
             p.GetTransform().SetLocalScale({3, 3, 1});
         },
         {7.2f, 0},
         Vector2{2, 0}},
        {"reparented in place",
         [](GameObject& p, auto& c) {
             GameObject& other = GameObject::Create("Other");
             other.GetTransform().SetPosition(p.GetTransform().Position() + Vector3{0, 5, 0});
             // With false the child keeps its local (2, 0), so under a parent 5 higher it jumps to
             // (2, 5).
             c.GetGameObject().SetParent(&other, false);
         },
         {2, 5},
         Vector2{2, 0}},
        {"offset changed",
         [](GameObject&, auto& c) {
             c.SetOffset({0, 3});
         },
         {2, 3},
         Vector2{2, 0}},
        {"radius changed", [](GameObject&, auto& c) { c.SetRadius(2); }, {3.9f, 0}, std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Vector2 base{100.0f * static_cast<float>(i), 0};
        GameObject& parent = GameObject::Create("Parent");
        parent.GetTransform().SetPosition(Vector3(base));
        auto& collider = GameObject::Create("Child", &parent).AddComponent<engine::CircleCollider2D>();
        collider.GetTransform().SetLocalPosition({2, 0, 0});
        collider.SetRadius(0.5f);
        // These two queries make the index take in the old place, and prove that the new place was
        // empty before the change.
        ASSERT_EQ(Physics2D::OverlapPoint(base + Vector2{2, 0}), &collider) << c.change;
        ASSERT_EQ(Physics2D::OverlapPoint(base + c.nowInside), nullptr) << c.change;

        c.apply(parent, collider);
        EXPECT_EQ(Physics2D::OverlapPoint(base + c.nowInside), &collider) << c.change;
        if (c.noLongerInside) {
            EXPECT_EQ(Physics2D::OverlapPoint(base + *c.noLongerInside), nullptr) << c.change;
        }
        // The ray starts 10 below the new place and points up through it, so it has to enter the
        // collider from outside.
        const auto hit = Physics2D::Raycast(base + c.nowInside + Vector2{0, -10}, {0, 1});
        EXPECT_TRUE(hit && hit->collider == &collider) << c.change << ": casts see it too";
    }
}

TEST_F(Physics2DBroadPhaseTest, EnablingDisablingAndDestroyingBetweenQueriesTakeEffectAtOnce) {
    Collider2D& a = Circle({0, 0}, 1, 0, "A");
    Collider2D& b = Box({0, 0}, {1, 1}, 0, 0, "B");
    Collider2D& c = Circle({0, 0}, 1, 0, "C");
    const auto onLine = [] {
        List found;
        // The ray starts at the common centre of the colliders, and the results are expected in
        // the same order as the overlaps.
        for (const RaycastHit2D& hit : Physics2D::RaycastAll({0, 0}, {1, 0})) found.push_back(hit.collider);
        return found;
    };
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f), (List{&a, &b, &c}));

    a.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f), (List{&b, &c}));
    EXPECT_EQ(onLine(), (List{&b, &c}));
    a.SetEnabled(true);
    Collider2D& d = Circle({0, 0}, 1, 0, "D");
    // Enabling a again puts it behind b and c, and d was added after that, so the order is not the
    // order of creation.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f), (List{&b, &c, &a, &d})) << "in the order enabled";
    // A point query gives a single collider, the first in that same order.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &b);

    c.GetGameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f), (List{&b, &a, &d}));
    engine::SceneGraph::Destroy(&b.GetGameObject());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &b) << "still there until the end of the frame";
    // The frame carries out the pending destruction, after which b must be gone from overlaps and
    // casts alike.
    Frame();
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f), (List{&a, &d}));
    EXPECT_EQ(onLine(), (List{&a, &d}));
}

TEST_F(Physics2DBroadPhaseTest, FarApartHugeAndTinyCollidersAndEndlessCasts) {
    Collider2D& tiny = Circle({10, 0}, 0.01f, 0, "Tiny");
    Collider2D& box = Box({1000, 0}, {10, 10}, 45, 0, "Box");
    Collider2D& far = Circle({1e6f, 0}, 1, 0, "Far");
    // The lowest point is at 30000 - 29000 = 1000, which keeps this circle clear of the queries
    // along the x axis.
    Collider2D& huge = Circle({0, 3e4f}, 2.9e4f, 0, "Huge");

    EXPECT_EQ(Physics2D::OverlapPoint({10.005f, 0}), &tiny);
    EXPECT_EQ(Physics2D::OverlapPoint({10.02f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1e6f, 0.5f}), &far);
    EXPECT_EQ(Physics2D::OverlapPoint({-2e4f, 3e4f}), &huge);
    // The box spans x from -50000 to 1050000 but y only from -0.5 to 0.5, so it takes in the three
    // colliders on the axis and not the huge one.
    EXPECT_EQ(Physics2D::OverlapBoxAll({5e5f, 0}, {1.1e6f, 1}, 0), (List{&tiny, &box, &far}));

    // Infinity and a finite length whose square no longer fits in a float are separate hazards for
    // the arithmetic, so both are cast.
    for (const float distance : {Physics2D::kInfinity, 1e30f}) {
        const auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, distance);
        ASSERT_EQ(hits.size(), 3u) << distance;
        EXPECT_EQ(hits[0].collider, &tiny);
        EXPECT_EQ(hits[1].collider, &box);
        EXPECT_EQ(hits[2].collider, &far);
        EXPECT_NEAR(hits[2].distance, 1e6f - 1, 2) << "floats that far out";
    }
    // The circle touches when its centre is 0.5 below the huge one's lowest point, at 999.5, which
    // is 1049.5 from the start at -50. Downwards there is nothing to hit, and an endless cast must
    // still come back empty.
    const auto up = Physics2D::CircleCast({0, -50}, 0.5f, {0, 1});
    ASSERT_TRUE(up);
    EXPECT_EQ(up->collider, &huge);
    EXPECT_NEAR(up->distance, 1049.5f, 0.01f);
    EXPECT_FALSE(Physics2D::CircleCast({0, -50}, 0.5f, {0, -1}));
}

// A seeded field of circles and boxes of every size, some under turned and scaled parents, changed
// in every way between rounds of random queries.
class RandomField {
public:
    // The generator is borrowed and shared with the test, so it must outlive the field, and an
    // added or removed draw shifts the random values that follow. The parents come first because
    // Add picks from them.
    explicit RandomField(std::mt19937& random) : random_(random) {
        for (int i = 0; i < 4; ++i) {
            GameObject& parent = GameObject::Create("Parent");
            parent.GetTransform().SetPosition({Uniform(-20, 20), Uniform(-20, 20), 0});
            parent.GetTransform().SetRotation(Quaternion::Euler(0, 0, Uniform(0, 360)));
            // The two factors are drawn apart, so colliders turned under such a parent meet uneven
            // scaling.
            parent.GetTransform().SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), 1});
            parents_.push_back(&parent);
        }
        for (int i = 0; i < 150; ++i) Add();
    }

    // Objects moved and turned, nothing else: only the transforms tell.
    void Move() {
        for (int i = 0; i < 10; ++i) {
            engine::Transform& transform = colliders_[Index(colliders_.size())]->GetTransform();
            if (Index(2) == 0)
                transform.SetPosition(Vector3(Point()));
            else
                transform.SetLocalRotation(Quaternion::Euler(0, 0, Uniform(0, 360)));
        }
        // Turning a parent moves the colliders below it although nobody touched their own
        // transforms.
        parents_[Index(parents_.size())]->GetTransform().SetRotation(Quaternion::Euler(0, 0, Uniform(0, 360)));
    }

    // Enabled, disabled, reparented, reshaped, relayered, destroyed and added.
    void Change() {
        for (int i = 0; i < 10; ++i) {
            Collider2D& collider = *colliders_[Index(colliders_.size())];
            // Picks may repeat within a round, so one collider can be switched off and on again,
            // or reparented and then reshaped, before the next query.
            switch (Index(4)) {
                case 0:
                    collider.SetEnabled(!collider.Enabled());
                    break;
                case 1:
                    collider.GetGameObject().SetParent(parents_[Index(parents_.size())], Index(2) == 0);
                    break;
                case 2:
                    collider.SetOffset({Uniform(-1, 1), Uniform(-1, 1)});
                    break;
                default:
                    collider.layer = static_cast<int>(Index(4));
            }
        }
        // The victim leaves the list at once so that no later pick can reach it, though its object
        // lasts until the frame the test runs next. Add then restores the count to 150.
        const std::size_t gone = Index(colliders_.size());
        engine::SceneGraph::Destroy(&colliders_[gone]->GetGameObject());
        colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(gone));
        Add();
    }

    float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random_); }
    // The count must be at least 1: with 0, count - 1 wraps round to the largest value and the
    // index could be anything.
    std::size_t Index(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
    // Mostly in the crowded middle, sometimes far out.
    Vector2 Point() {
        const float reach = Index(20) == 0 ? 5000 : 30;
        // The braces fix the order of the two draws, left to right, which the arguments of an
        // ordinary call would not.
        return {Uniform(-reach, reach), Uniform(-reach, reach)};
    }
    // From tiny to huge.
    float Size() { return std::exp(Uniform(std::log(0.01f), std::log(Index(30) == 0 ? 200.0f : 5.0f))); }
    // Values 0 to 15 are the combinations of the four layers that Add and Change hand out,
    // including the empty mask, which must match nothing.
    std::uint32_t Mask() { return Index(3) == 0 ? Physics2D::kAllLayers : static_cast<std::uint32_t>(Index(16)); }

private:
    void Add() {
        GameObject* parent = Index(3) == 0 ? parents_[Index(parents_.size())] : nullptr;
        GameObject& object = GameObject::Create("Target", parent);
        // Set in world space after parenting, so that colliders under a parent spread over the
        // same area as the free ones.
        object.GetTransform().SetPosition(Vector3(Point()));
        object.GetTransform().SetRotation(Quaternion::Euler(0, 0, Uniform(0, 360)));
        Collider2D* collider = nullptr;
        if (Index(2) == 0) {
            auto& circle = object.AddComponent<engine::CircleCollider2D>();
            circle.SetRadius(Size());
            collider = &circle;
        } else {
            auto& box = object.AddComponent<engine::BoxCollider2D>();
            box.SetSize({Size(), Size()});
            collider = &box;
        }
        collider->layer = static_cast<int>(Index(4));
        collider->isTrigger = Index(2) == 0;
        colliders_.push_back(collider);
    }

    std::mt19937& random_;
    std::vector<GameObject*> parents_;
    std::vector<Collider2D*> colliders_;
};

// Compares exactly, with no tolerance, so the broad phase has to reach its hits by the same
// arithmetic as the scan. A difference in size ends this function before the loop could read past
// the shorter list, but the calling test goes on.
void ExpectSameHits(const std::vector<RaycastHit2D>& actual, const std::vector<RaycastHit2D>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].collider, expected[i].collider) << i;
        EXPECT_EQ(actual[i].distance, expected[i].distance) << i;
        EXPECT_EQ(actual[i].point, expected[i].point) << i;
        EXPECT_EQ(actual[i].normal, expected[i].normal) << i;
    }
}

TEST_F(Physics2DBroadPhaseTest, AnswersLikeTheScanOverManyRandomQueriesAndChanges) {
    using engine::detail::BruteForceCast;
    using engine::detail::BruteForceOverlapping;
    // A fixed seed, so that a failing round can be run again.
    std::mt19937 random(20261226);
    RandomField field(random);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int query = 0; query < 40; ++query) {
            const Vector2 at = field.Point();
            const float size = field.Size();
            const std::uint32_t mask = field.Mask();
            const Vector2 boxSize{field.Size(), field.Size()};
            const float angle = field.Uniform(0, 360);
            const engine::Box2D box = engine::Box2D::FromAngle(at, boxSize, angle);
            EXPECT_EQ(Physics2D::OverlapCircleAll(at, size, mask),
                      BruteForceOverlapping(engine::Circle2D{at, size}, mask, false));
            EXPECT_EQ(Physics2D::OverlapBoxAll(at, boxSize, angle, mask), BruteForceOverlapping(box, mask, false));
            // The scan takes a point as a circle of radius 0; the front of its list is what
            // OverlapPoint must return, or nullptr when the list is empty.
            const List first = BruteForceOverlapping(engine::Circle2D{at, 0}, mask, true);
            EXPECT_EQ(Physics2D::OverlapPoint(at, mask), first.empty() ? nullptr : first.front());

            // The direction is left at whatever length was drawn, and the same vector goes to both
            // sides.
            const Vector2 direction{field.Uniform(-1, 1), field.Uniform(-1, 1)};
            const float distance = field.Index(4) == 0 ? Physics2D::kInfinity : field.Uniform(0, 80);
            // Half of the casts are thin rays, which can be compared hit by hit through
            // RaycastAll; the wide ones are compared by their nearest hit below.
            const float radius = field.Index(2) == 0 ? 0 : size;
            const auto cast = engine::detail::Cast2D::Make(at, radius, direction, distance, mask);
            ASSERT_TRUE(cast);
            const auto expected = BruteForceCast(*cast);
            if (radius == 0) ExpectSameHits(Physics2D::RaycastAll(at, direction, distance, mask), expected);
            const auto nearest = Physics2D::CircleCast(at, radius, direction, distance, mask);
            // The optional hit and the front of the scan's list both become lists of at most one,
            // so a miss on both sides compares as equal.
            ExpectSameHits(nearest ? std::vector{*nearest} : std::vector<RaycastHit2D>{},
                           expected.empty() ? expected : std::vector{expected.front()});
        }
        // Moves go without a frame, so the next queries must notice them from the transforms
        // alone. Changes include a destruction, which needs the frame to finish.
        if (round % 2 == 0) {
            field.Move();
        } else {
            field.Change();
            Frame();
        }
    }
}

}  // namespace
