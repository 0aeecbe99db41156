/*
 * Checks the UI test driver itself, since other tests lean on its timing and lookups. One test
 * holds a button and has a component note the frames of press and release; the other builds a
 * small tree with hidden and disabled parts and compares what each query reports.
 */
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using testing_support::UiDriver;

// Measures how long it is held, in frames between its press and its release.
class HoldMeter final : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { downFrame = engine::Time::FrameCount(); }
    void OnPointerUp(engine::PointerEventData&) override { upFrame = engine::Time::FrameCount(); }
    // With -1 in both, a press that never arrives gives a difference of 0 and cannot pass for a
    // real hold.
    std::int64_t downFrame = -1, upFrame = -1;
};

class UiDriverTest : public testing_support::EngineTest {};

TEST_F(UiDriverTest, PressAndHoldHoldsForTheSeconds) {
    GameObject& canvas = UiDriver::CreateCanvas("Canvas");
    auto& meter = UiDriver::CreateImage("btnHold", canvas, {0, 0}, {100, 100}).AddComponent<HoldMeter>();
    UiDriver driver;

    driver.PressAndHold(UiDriver::Require("Canvas/btnHold"), 0.5);

    EXPECT_EQ(meter.upFrame - meter.downFrame, 31);  // 30 frames held, released in the next
}

TEST_F(UiDriverTest, ReadsShownTextsAndActiveObjectsOfASubtree) {
    GameObject& canvas = UiDriver::CreateCanvas("Canvas");
    GameObject& panel = GameObject::Create("Panel", &canvas);
    // The markup must be gone from the result, which holds the text as shown: Shop.
    GameObject::Create("txtTitle", &panel).AddComponent<engine::Text>().SetText("<b>Shop</b>");
    GameObject& hidden = GameObject::Create("Hidden", &panel);
    hidden.AddComponent<engine::Text>().SetText("secret");
    GameObject::Create("txtOff", &hidden).AddComponent<engine::Text>().SetText("also secret");
    // Deactivating the parent also hides txtOff, whose own active flag is left alone.
    hidden.SetActive(false);
    GameObject& disabled = GameObject::Create("txtDisabled", &panel);
    disabled.AddComponent<engine::Text>().SetEnabled(false);

    EXPECT_EQ(UiDriver::VisibleTexts(panel), std::vector<std::string>{"Shop"});
    // Paths are relative to the panel and leave it out. txtDisabled is listed because only its
    // component is off, not its object.
    EXPECT_EQ(UiDriver::ActivePaths(panel), (std::vector<std::string>{"txtTitle", "txtDisabled"}));
    EXPECT_TRUE(UiDriver::IsActive("Canvas/Panel/txtTitle"));
    EXPECT_FALSE(UiDriver::IsActive("Canvas/Panel/Hidden/txtOff"));
    // A path that leads nowhere counts as inactive instead of failing.
    EXPECT_FALSE(UiDriver::IsActive("Canvas/Nowhere"));
    // Unlike IsActive, Find also reaches objects below an inactive parent.
    EXPECT_EQ(UiDriver::Find("Canvas/Panel/Hidden/txtOff")->Name(), "txtOff");
}

}  // namespace
