// The pool of fields: reuse under a new name, and the templates and parked fields it refuses.
#include <gtest/gtest.h>

#include "engine/scene/SceneGraph.h"
#include "game/modes/ContentControllerTest.h"
#include "modes/MapModulePool.h"
#include "stage/BossField.h"
#include "stage/StageField.h"

namespace quorbit {
namespace {

// Gives the pool two parents, one for rented fields and one for parked ones, so a test can tell
// from a field's parent which state it is in. Configure must come before the first Rent.
class MapModulePoolTest : public ContentControllerTest {
protected:
    void SetUp() override {
        ContentControllerTest::SetUp();
        active_ = &engine::GameObject::Create("Map");
        parked_ = &engine::GameObject::Create("Pool");
        pool_.Configure(active_, parked_);
    }

    engine::GameObject* active_ = nullptr;
    engine::GameObject* parked_ = nullptr;
    MapModulePool pool_;
};

TEST_F(MapModulePoolTest, AReleasedFieldIsParkedAndRentedAgainUnderTheNewName) {
    StageField* idle = pool_.Rent<StageField>("PF_StageFieldModule", "Field_Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->GetGameObject().Parent(), active_);
    // Moved off the origin on purpose, so that the position check after the second rental proves a
    // reset.
    idle->GetGameObject().GetTransform().SetLocalPosition({3, 4, 0});

    pool_.Release(idle);
    EXPECT_EQ(idle->GetGameObject().Parent(), parked_);
    EXPECT_FALSE(idle->GetGameObject().ActiveSelf());

    StageField* invasion = pool_.Rent<StageField>("PF_StageFieldModule", "Field_Invasion");
    // The same object comes back: parked fields are found by template name, and the field name is
    // only a label given at each rental.
    EXPECT_EQ(invasion, idle);
    EXPECT_EQ(invasion->GetGameObject().Name(), "Field_Invasion");
    EXPECT_EQ(invasion->GetGameObject().Parent(), active_);
    EXPECT_TRUE(invasion->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(invasion->GetGameObject().GetTransform().LocalPosition(), engine::Vector3{});
    // The only parked field is rented out by now, so the pool has to build another one.
    EXPECT_NE(pool_.Rent<StageField>("PF_StageFieldModule", "Field_Idle"), idle) << "the stack is empty again";
}

TEST_F(MapModulePoolTest, AMistypedParkedFieldIsDestroyedAndRentsNone) {
    StageField* idle = pool_.Rent<StageField>("PF_StageFieldModule", "Field_Idle");
    pool_.Release(idle);
    // The Ref tests false once its object is destroyed, which the raw pointer could not show.
    const engine::Ref<StageField> parked = idle;

    // The parked field is looked up by template before its type is checked. A mismatch returns
    // null, logs once and discards the field, so the caller has to handle null.
    EXPECT_EQ(pool_.Rent<BossField>("PF_StageFieldModule", "Field_Boss"), nullptr);
    EXPECT_EQ(log_.Count("[MapModulePool] The pooled module of 'PF_StageFieldModule' is a StageField, not a BossField."), 1);
    // Destruction takes effect with the frame, so the Ref is checked only after it.
    Frame();
    EXPECT_FALSE(parked);
    EXPECT_NE(pool_.Rent<StageField>("PF_StageFieldModule", "Field_Idle"), nullptr) << "made anew";
}

TEST_F(MapModulePoolTest, ADestroyedParkedFieldIsSkipped) {
    StageField* first = pool_.Rent<StageField>("PF_StageFieldModule", "Field_Idle");
    StageField* second = pool_.Rent<StageField>("PF_StageFieldModule", "Field_Idle");
    pool_.Release(first);
    // Released last, so second lies on top of the stack and the next rental meets the destroyed
    // field before it reaches first.
    pool_.Release(second);
    engine::SceneGraph::Destroy(&second->GetGameObject());
    Frame();

    EXPECT_EQ(pool_.Rent<StageField>("PF_StageFieldModule", "Field_Idle"), first);
}

TEST_F(MapModulePoolTest, AMissingTemplateOrOneWithoutTheFieldRentsNone) {
    // A template that exists but carries no component, as opposed to PF_Nowhere, which is not
    // there at all. The two failures have their own messages.
    assets_.Set("Prefabs/InGame/PF_Empty", R"({"components": []})", ".json");

    EXPECT_EQ(pool_.Rent<StageField>("PF_Nowhere", "Field_Idle"), nullptr);
    EXPECT_EQ(pool_.Rent<StageField>("PF_Empty", "Field_Idle"), nullptr);

    EXPECT_EQ(log_.Count("[MapModulePool] The map module template 'PF_Nowhere' is missing."), 1);
    EXPECT_EQ(log_.Count("[MapModulePool] The map module template 'PF_Empty' has no StageField."), 1);
    // PF_Empty has to be instantiated before its missing field is noticed. The leftover instance
    // leaves the active parent only when the frame runs.
    Frame();
    EXPECT_EQ(active_->ChildCount(), 0) << "the instance without a field is destroyed";
}

}  // namespace
}  // namespace quorbit
