/*
 * Puts a map module on a field object and checks how it finds or makes its named groups, raises
 * its cleared event and reports its preparation. A group is looked for by exact name at any depth
 * below the field, and made directly under the field only when none is found.
 */
#include "stage/MapModule.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class PreparingField final : public MapModule {
public:
    bool IsPreparing() const override { return preparing; }
    bool preparing = false;
};

class MapModuleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fieldObject_ = &engine::GameObject::Create("Field");
        field_ = &fieldObject_->AddComponent<PreparingField>();
    }
    engine::GameObject* fieldObject_ = nullptr;
    PreparingField* field_ = nullptr;
};

TEST_F(MapModuleTest, GroupFindsANestedDescendantBeforeMakingOne) {
    engine::GameObject& holder = engine::GameObject::Create("Holder", fieldObject_);
    engine::GameObject& nested = engine::GameObject::Create("@Targets", &holder);

    EXPECT_EQ(&field_->TargetRoot(), &nested);
    // The holder is still the only direct child; a second one would mean that a new group was
    // made.
    EXPECT_EQ(fieldObject_->ChildCount(), 1);
}

TEST_F(MapModuleTest, AMissingGroupIsMadeOnceAtTheFieldsOrigin) {
    // Moved away from the world's origin, so that a group left at (0, 0, 0) would be noticed.
    fieldObject_->GetTransform().SetPosition({3, 4, 0});
    engine::GameObject& made = field_->Group("@Background");

    EXPECT_EQ(made.Parent(), fieldObject_);
    EXPECT_EQ(made.GetTransform().Position(), (engine::Vector3{3, 4, 0}));
    EXPECT_EQ(&field_->Group("@Background"), &made);
    EXPECT_EQ(fieldObject_->ChildCount(), 1);
}

TEST_F(MapModuleTest, GroupNamesAreCaseSensitive) {
    engine::GameObject& lower = engine::GameObject::Create("@targets", fieldObject_);

    EXPECT_NE(&field_->TargetRoot(), &lower);
    // The lower-case object and the newly made group now stand side by side.
    EXPECT_EQ(fieldObject_->ChildCount(), 2);
}

TEST_F(MapModuleTest, MarkingWithoutSubscribersDoesNothing) {
    field_->MarkCleared();
    field_->MarkFailed();

    int cleared = 0;
    // Adds 1 only when the event passes this very field. The marks made before subscribing are not
    // replayed, so the count ends at 1.
    field_->Cleared.Add([&](MapModule& field) { cleared += &field == field_; });
    field_->MarkCleared();
    EXPECT_EQ(cleared, 1);
}

TEST_F(MapModuleTest, PrepareProgressIsOneOnceNotPreparing) {
    EXPECT_EQ(field_->PrepareProgress(), 1);
    field_->preparing = true;
    EXPECT_EQ(field_->PrepareProgress(), 0);
}

}  // namespace
}  // namespace quorbit
