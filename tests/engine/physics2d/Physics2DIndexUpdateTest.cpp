// After a few colliders change, the index updates just those and must still answer like a scan of
// every collider; past a few changes it builds anew, which must answer alike too.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ColliderFixture.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/detail/BruteForceQueries.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Quaternion;
using engine::RaycastHit2D;
using engine::Vector2;
using engine::Vector3;
using engine::detail::BruteForceCast;
using engine::detail::BruteForceOverlapping;
using List = std::vector<Collider2D*>;

using Physics2DIndexUpdateTest = testing_support::ColliderFixture;

// Circles and turned boxes over a 20 x 20 area, a third of them under one turned parent.
class Field {
public:
    // The parent is placed and turned before the first Add, since colliders are put below it by
    // world position. The generator is already set up here, as members are initialised before the
    // constructor's body runs.
    explicit Field(int count) : parent_(GameObject::Create("Parent")) {
        parent_.GetTransform().SetPosition({3, -2, 0});
        parent_.GetTransform().SetRotation(Quaternion::Euler(0, 0, 25));
        for (int i = 0; i < count; ++i) Add(i % 3 == 0 ? &parent_ : nullptr);
    }

    Collider2D& Add(GameObject* parent = nullptr) {
        GameObject& object = GameObject::Create("Target", parent);
        object.GetTransform().SetPosition(Vector3(Point()));
        // Even indices hold circles and odd ones boxes. The cases rely on this when they cast
        // f[10] to a circle, so colliders must not be reordered or removed from the list.
        if (colliders_.size() % 2 == 0) {
            auto& circle = object.AddComponent<engine::CircleCollider2D>();
            circle.SetRadius(Uniform(0.2f, 1.5f));
            colliders_.push_back(&circle);
        } else {
            object.GetTransform().SetRotation(Quaternion::Euler(0, 0, Uniform(0, 360)));
            auto& box = object.AddComponent<engine::BoxCollider2D>();
            box.SetSize({Uniform(0.2f, 2), Uniform(0.2f, 2)});
            colliders_.push_back(&box);
        }
        colliders_.back()->layer = static_cast<int>(colliders_.size() % 3);
        return *colliders_.back();
    }
    // The position is set in world space, so this works alike for colliders under the parent and
    // for free ones, and draws from the same generator as the queries.
    void Move(std::size_t i) { colliders_[i]->GetTransform().SetPosition(Vector3(Point())); }

    Collider2D& operator[](std::size_t i) const { return *colliders_[i]; }
    std::size_t Count() const { return colliders_.size(); }
    GameObject& Parent() const { return parent_; }
    float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random_); }
    Vector2 Point() { return {Uniform(-10, 10), Uniform(-10, 10)}; }

    // Overlaps and casts of every kind against the scan.
    void ExpectAnswersLikeTheScan(const std::string& label) {
        for (int query = 0; query < 25; ++query) {
            const Vector2 at = Point();
            // Every fourth query leaves out layer 1 and keeps 0 and 2, which checks that the mask
            // is applied to indexed colliders too.
            const std::uint32_t mask = query % 4 == 0 ? 0b101u : Physics2D::kAllLayers;
            const float radius = Uniform(0, 3);
            const Vector2 size{Uniform(0.1f, 6), Uniform(0.1f, 6)};
            const float angle = Uniform(0, 360);
            EXPECT_EQ(Physics2D::OverlapCircleAll(at, radius, mask),
                      BruteForceOverlapping(engine::Circle2D{at, radius}, mask, false))
                << label;
            EXPECT_EQ(Physics2D::OverlapBoxAll(at, size, angle, mask),
                      BruteForceOverlapping(engine::Box2D::FromAngle(at, size, angle), mask, false))
                << label;
            const List first = BruteForceOverlapping(engine::Circle2D{at, 0}, mask, true);
            EXPECT_EQ(Physics2D::OverlapPoint(at, mask), first.empty() ? nullptr : first.front()) << label;

            const Vector2 direction{Uniform(-1, 1), Uniform(-1, 1)};
            // A length of 30 is a little more than the diagonal of the 20 x 20 area, about 28.3,
            // so a cast can cross the whole field.
            const auto cast = engine::detail::Cast2D::Make(at, radius, direction, 30, mask);
            ASSERT_TRUE(cast);
            const auto expected = BruteForceCast(*cast);
            const auto nearest = Physics2D::CircleCast(at, radius, direction, 30, mask);
            // Agreement on whether there is a hit comes first, because front() on an empty list is
            // undefined. Failing here leaves this check, not the test that called it.
            ASSERT_EQ(nearest.has_value(), !expected.empty()) << label;
            if (nearest) {
                EXPECT_EQ(nearest->collider, expected.front().collider) << label;
                EXPECT_EQ(nearest->distance, expected.front().distance) << label;
            }
            List ray;
            for (const RaycastHit2D& hit : Physics2D::RaycastAll(at, direction, 30, mask)) ray.push_back(hit.collider);
            List rayExpected;
            // The same cast with radius 0. Comparing colliders in sequence also checks that
            // RaycastAll sorts its hits as the scan does.
            for (const RaycastHit2D& hit : BruteForceCast(*engine::detail::Cast2D::Make(at, 0, direction, 30, mask)))
                rayExpected.push_back(hit.collider);
            EXPECT_EQ(ray, rayExpected) << label;
        }
    }

private:
    GameObject& parent_;
    std::vector<Collider2D*> colliders_;
    // Seeded per field, so a test draws the same numbers whichever tests ran before it.
    std::mt19937 random_{20261228};
};

TEST_F(Physics2DIndexUpdateTest, AnswersLikeTheScanAfterEachChange) {
    // In turn on one field, each after queries have indexed the one before.
    struct Case {
        std::string change;
        std::function<void(Field&)> apply;
    };
    // The order matters: collider 7 is disabled, moved while disabled and then enabled again over
    // three successive cases, and the cases after the destruction must keep away from index 9.
    const std::vector<Case> cases{
        {"one moved", [](Field& f) { f.Move(4); }},
        {"the same one moved again", [](Field& f) { f.Move(4); }},
        {"one turned", [](Field& f) { f[5].GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 70)); }},
        {"one under the parent moved", [](Field& f) { f.Move(6); }},
        {"the parent moved and turned",
         [](Field& f) {
             // A third of the field hangs below this parent, so 30 or so colliders change place at
             // once through a single transform.
             f.Parent().GetTransform().SetPosition({-4, 1, 0});
             f.Parent().GetTransform().SetRotation(Quaternion::Euler(0, 0, -40));
         }},
        {"one added", [](Field& f) { f.Add(); }},
        {"one added and moved before a query",
         [](Field& f) {
             // The new collider gets a second position before any query has seen the first, so
             // only the later one may count.
             f.Add();
             f.Move(f.Count() - 1);
         }},
        {"one disabled", [](Field& f) { f[7].SetEnabled(false); }},
        {"the disabled one moved", [](Field& f) { f.Move(7); }},
        {"the disabled one enabled again, now the last enabled", [](Field& f) { f[7].SetEnabled(true); }},
        {"one's object switched off", [](Field& f) { f[8].GetGameObject().SetActive(false); }},
        {"one destroyed",
         [](Field& f) {
             // The list keeps its entry so that the other indices stay as they are, but the
             // collider is gone after the frame. The last case skips index 9 for this reason.
             engine::SceneGraph::Destroy(&f[9].GetGameObject());
             Frame();
         }},
        {"one reshaped", [](Field& f) { static_cast<engine::CircleCollider2D&>(f[10]).SetRadius(4); }},
        {"one's offset changed",
         [](Field& f) {
             f[11].SetOffset({1.5f, -1});
         }},
        {"one reparented keeping its local pose",
         [](Field& f) { f[12].GetGameObject().SetParent(&f.Parent(), false); }},
        {"one's layer changed", [](Field& f) { f[13].layer = 2; }},
        {"every one moved",
         [](Field& f) {
             for (std::size_t i = 0; i < f.Count(); ++i)
                 if (i != 9) f.Move(i);
         }},
    };
    Field field(90);
    // These first queries build the index, so the first change already meets a finished one.
    field.ExpectAnswersLikeTheScan("built");
    for (const Case& c : cases) {
        c.apply(field);
        field.ExpectAnswersLikeTheScan(c.change);
    }
}

TEST_F(Physics2DIndexUpdateTest, CollidersMovedOneAtATimeBetweenQueriesAreSeenWhereTheyAre) {
    // Far more than the index keeps apart, so it builds anew on the way, and some moved twice.
    Field field(90);
    for (std::size_t step = 0; step < 60; ++step) {
        // Steps of 7 scatter the moves over the list: 0, 7, 14 and so on to 84, then 1.
        field.Move(step * 7 % field.Count());
        const Collider2D& moved = field[step * 7 % field.Count()];
        // The point is the centre of the collider just moved and the mask is its own layer, so the
        // scan finds at least that one and front() is valid. An earlier collider covering the same
        // point may rightly be the answer instead.
        EXPECT_EQ(
            Physics2D::OverlapPoint(moved.GetTransform().Position().XY(), 1u << moved.layer),
            BruteForceOverlapping(engine::Circle2D{moved.GetTransform().Position().XY(), 0}, 1u << moved.layer, true)
                .front())
            << step;
        // The full comparison runs at one step in ten; between those, the single point query is
        // what makes the index catch up with the move.
        if (step % 10 == 0) field.ExpectAnswersLikeTheScan("step " + std::to_string(step));
    }
}

// Holds a collider's new place ahead of its transform, as a system moving many objects does.
struct HeldPlace final : engine::DeferredPose {
    Vector3 position;
    void WritePose(engine::Transform& transform) override { transform.SetPosition(position); }
};

TEST_F(Physics2DIndexUpdateTest, AColliderWhosePoseIsHeldAheadIsFoundWhereItWillBe) {
    Field field(30);
    field.ExpectAnswersLikeTheScan("built");
    Collider2D& held = field[4];
    HeldPlace place;
    // Far outside the field, where positions stay within 10 of the origin on either axis and no
    // shape is large enough to reach, so nothing else can answer at this point.
    place.position = {40, 40, 0};
    held.GetTransform().DeferPose(place);
    // The new position still sits in place and has not been set on the transform here, so the test
    // counts a change itself before it asks.
    engine::Transform::CountChange();
    // Asked before anything else reads the transform.
    EXPECT_EQ(Physics2D::OverlapPoint({40, 40}, 1u << held.layer), &held);
    // The scan must agree as well, both about the held collider and about the ones that stayed.
    field.ExpectAnswersLikeTheScan("held");
}

}  // namespace
