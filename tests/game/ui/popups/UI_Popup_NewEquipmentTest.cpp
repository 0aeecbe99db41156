// The new-equipment popup hands the acquisition queue its next request only once it is gone, and only for
// the request it showed.
#include "ui/popups/UI_Popup_NewEquipment.h"

#include <gtest/gtest.h>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/resources/Resources.h"
#include "progression/NewEquipmentAcquisition.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

class UI_Popup_NewEquipmentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        ServiceRootUI::Set(&ui_);
        UiDriver::CreateCanvas("Scene");
    }

    UI_Popup_NewEquipment* Open() { return ui_.OpenPopupPrefab<UI_Popup_NewEquipment>("UI_Popup_NewEquipment"); }

    UIManager ui_;
};

TEST_F(UI_Popup_NewEquipmentTest, ClosingTheShownPopupCompletesItsRequestOnceAndLetsTheNextOut) {
    // Three requests are queued so that one is left for the last check: the test takes 1, then 2,
    // and 3 stays behind. An empty TryTake at the end therefore means that 2 is still held, not
    // that the queue ran dry.
    NewEquipmentAcquisition::PublishEngine({.Id = 1});
    NewEquipmentAcquisition::PublishEngine({.Id = 2});
    NewEquipmentAcquisition::PublishEngine({.Id = 3});
    UI_Popup_NewEquipment* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->Show(*NewEquipmentAcquisition::TryTake());
    EXPECT_FALSE(NewEquipmentAcquisition::TryTake()) << "held while the popup is up";

    Seconds(1);  // past the open transition
    UiDriver().Click(*popup->GetGameObject().FindChild("Popup/btnClose"));
    // The popup has to be gone from the manager before the queue is asked again, so this wait
    // covers the closing transition.
    Seconds(1);
    ASSERT_EQ(ui_.GetPopup<UI_Popup_NewEquipment>(), nullptr) << "closed";
    const auto next = NewEquipmentAcquisition::TryTake();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Engine.Id, 2);

    // Request 2 was taken just above and nothing has completed it. A popup that completed the
    // current request on every close would let 3 out here; this one never had Show called, so the
    // queue must stay held.
    UI_Popup_NewEquipment* unshown = Open();
    ASSERT_NE(unshown, nullptr);
    unshown->CloseImmediately();
    EXPECT_FALSE(NewEquipmentAcquisition::TryTake()) << "a popup that showed nothing completes nothing";
}

}  // namespace
}  // namespace quorbit
