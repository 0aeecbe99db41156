/*
 * Checks the marker that a controller rents from the pool and keeps on the current target's aim
 * point. A test binds a root first, sets a target and calls Sync to bring the marker up to date
 * after the target moves or breaks. The marker is looked up under the root by name, and the pool's
 * counters show whether it was reused or made anew.
 */
#include "presentation/TargetIndicatorController.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/presentation/PoolFixture.h"
#include "presentation/InGameObjectPool.h"
#include "support/ExpectVector.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

class TargetIndicatorControllerTest : public testing_support::PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        Shipped("Prefabs/InGame/PF_TargetIndicator.json");
        root = &engine::GameObject::Create("Targets");
    }

    // One hit point, so a single damage of One breaks the target.
    static std::shared_ptr<TargetModel> Target(Vector3 position) {
        return std::make_shared<TargetModel>(BigNumber::One, position);
    }
    engine::GameObject* Marker() const { return root->FindChild("TargetIndicator"); }
    // Hiding counts whether the object is inactive or its renderer is disabled, and a marker that
    // was never rented counts as hidden too.
    bool Shown() const {
        const engine::GameObject* marker = Marker();
        return marker != nullptr && marker->ActiveSelf() && marker->GetComponent<engine::SpriteRenderer>()->Enabled();
    }
    static InGamePoolStats Stats() {
        return InGameObjectPool::Stats(std::string(TargetIndicatorController::TemplateKey));
    }

    engine::GameObject* root = nullptr;
    TargetIndicatorController indicator;
};

TEST_F(TargetIndicatorControllerTest, TheMarkerFollowsItsTargetsAimPointUntilTheTargetBreaks) {
    indicator.BindRoot(root);
    auto target = Target({1, 2, 0});
    // The visual position differs from the model's (1, 2, 0), so the marker's place shows which of
    // the two it follows.
    target->SetVisualPosition({1.5f, 2.5f, 0});

    indicator.SetTarget(target.get());

    ASSERT_TRUE(Shown());
    const auto& renderer = *Marker()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(renderer.sortingOrder, TargetIndicatorController::SortingOrder);
    ExpectNear(Marker()->GetTransform().LocalScale(), {0.85f, 0.85f, 1});
    ExpectNear(Marker()->GetTransform().Position(), {1.5f, 2.5f, 0});

    target->SetVisualPosition({3, 4, 0});
    indicator.Sync();
    ExpectNear(Marker()->GetTransform().Position(), {3, 4, 0});

    target->Damage(BigNumber::One);
    indicator.Sync();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Stats().Created, 1);
}

TEST_F(TargetIndicatorControllerTest, AfterHideSyncKeepsTheMarkerHiddenUntilANewTarget) {
    indicator.BindRoot(root);
    auto target = Target({1, 2, 0});
    indicator.SetTarget(target.get());

    indicator.Hide();
    // The target is still alive here, so only the earlier Hide keeps Sync from showing the marker.
    indicator.Sync();
    EXPECT_FALSE(Shown());

    indicator.SetTarget(target.get());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Stats().Created, 1);
}

TEST_F(TargetIndicatorControllerTest, NoTargetOrABrokenOneHidesAndRentsNothing) {
    indicator.BindRoot(root);
    auto broken = Target({});
    broken->Damage(BigNumber::One);

    indicator.SetTarget(nullptr);
    indicator.SetTarget(broken.get());

    // No marker was ever placed under the root, and the count of 0 shows that none was rented and
    // given back either.
    EXPECT_EQ(Marker(), nullptr);
    EXPECT_EQ(Stats().Created, 0);
}

TEST_F(TargetIndicatorControllerTest, ANewRootTakesTheMarkerWithItsLocalPlace) {
    indicator.BindRoot(root);
    auto target = Target({1, 2, 0});
    indicator.SetTarget(target.get());
    engine::GameObject& other = engine::GameObject::Create("Bosses");
    other.GetTransform().SetPosition({10, 0, 0});

    indicator.BindRoot(&other);

    ASSERT_NE(other.FindChild("TargetIndicator"), nullptr);
    // The marker keeps its local (1, 2, 0), so under a root at x 10 it stands at world x 11. No
    // Sync runs in between, so the move comes from BindRoot alone.
    ExpectNear(other.FindChild("TargetIndicator")->GetTransform().Position(), {11, 2, 0});
}

TEST_F(TargetIndicatorControllerTest, ReleaseGivesTheMarkerBackAndTheNextTargetRentsItAgain) {
    indicator.BindRoot(root);
    auto target = Target({1, 2, 0});
    indicator.SetTarget(target.get());

    indicator.Release();
    EXPECT_EQ(Marker(), nullptr);
    EXPECT_EQ(Stats().Available, 1);
    indicator.Sync();  // nothing left to show

    indicator.SetTarget(target.get());
    EXPECT_TRUE(Shown());
    // Still one instance created, so the marker shown now is the one that Release put back.
    EXPECT_EQ(Stats().Created, 1);
}

}  // namespace
}  // namespace quorbit
