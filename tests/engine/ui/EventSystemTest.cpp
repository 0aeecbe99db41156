/*
 * Follows pointer input from the Input reports through the event system to the handlers of UI
 * objects. A report is queued, the next frame turns it into polled state and pointer events, and
 * the handlers under the pointer receive these. The tests count button clicks or compare the exact
 * event log of PointerRecorder, so the order of events matters as much as their presence. They
 * also cover drags taken by a parent, cancelled pointers and a handler that switches the event
 * system off.
 */
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Input.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::PointerEventData;
using engine::Vector2;
using testing_support::UiDriver;

// Writes the event's name with its delta cut to whole pixels, for example "begin(15,0)", so that a
// log can be compared as plain strings.
std::string Describe(const char* name, const PointerEventData& e) {
    return std::string(name) + "(" + std::to_string(static_cast<int>(e.delta.x)) + "," +
           std::to_string(static_cast<int>(e.delta.y)) + ")";
}

// Records every pointer event it gets; cancels its own drag when a second touch comes down.
class PointerRecorder final : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IPointerClickHandler,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler,
                              public engine::ICancelHandler {
public:
    void OnPointerDown(PointerEventData& e) override { log.push_back(Describe("down", e)); }
    void OnPointerUp(PointerEventData& e) override { log.push_back(Describe("up", e)); }
    void OnPointerClick(PointerEventData& e) override { log.push_back(Describe("click", e)); }
    void OnBeginDrag(PointerEventData& e) override {
        dragging = true;
        log.push_back(Describe("begin", e));
    }
    // Drag and end events go on arriving after the recorder has given up its drag; the flag keeps
    // them out of the log.
    void OnDrag(PointerEventData& e) override {
        if (dragging) log.push_back(Describe("drag", e));
    }
    void OnEndDrag(PointerEventData& e) override {
        if (dragging) log.push_back(Describe("end", e));
        dragging = false;
    }
    void OnCancel(PointerEventData& e) override { log.push_back(Describe("cancel", e)); }

    std::vector<std::string> log;
    bool dragging = false;

protected:
    // Polls the touch count rather than waiting for an event, because the second touch may land
    // outside this object and then sends it nothing.
    void Update() override {
        if (dragging && Input::TouchCount() > 1) {
            dragging = false;
            log.emplace_back("second finger");
        }
    }
};

// Takes drags only, so a press on a child control is given up when the drag begins.
class DragOnly final : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override {}
    int begins = 0;
};

using Log = std::vector<std::string>;

class EventSystemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &UiDriver::CreateCanvas("Canvas");
    }
    // All buttons get the same place and size, x 440 to 640 and y 910 to 1010, so one added later
    // covers the earlier ones.
    engine::Button& AddButton(const char* name) {
        return UiDriver::CreateImage(name, *canvas_, {0, 0}, {200, 100}).AddComponent<engine::Button>();
    }
    // Reports one pointer change and runs a frame to deliver it. As every step has its own frame,
    // the deltas in the logs are the movement between two steps.
    static void Step(engine::InputEventType type, Vector2 at, int pointer = 0) {
        if (type == engine::InputEventType::PointerDown) Input::PointerDown(pointer, at);
        if (type == engine::InputEventType::PointerMove) Input::PointerMove(pointer, at);
        if (type == engine::InputEventType::PointerUp) Input::PointerUp(pointer, at);
        UiDriver::Frames(1);
    }

    GameObject* canvas_ = nullptr;
    UiDriver driver_;
};

TEST_F(EventSystemTest, ButtonClicksOnlyWhileUsable) {
    engine::Button& button = AddButton("btnOk");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    driver_.Click("Canvas/btnOk");
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    driver_.Click("Canvas/btnOk");
    // The button itself is usable again here, so only the group on its parent canvas can block the
    // next click.
    button.SetInteractable(true);
    auto& group = canvas_->AddComponent<engine::CanvasGroup>();
    group.SetInteractable(false);
    driver_.Click("Canvas/btnOk");
    EXPECT_EQ(clicks, 1);

    group.SetInteractable(true);
    driver_.Click("Canvas/btnOk");
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ClickGoesToTheTopMostButtonAndNeedsTheReleaseOnIt) {
    int under = 0, over = 0;
    // Both buttons share one rect, so the path given to the driver does not decide who is hit; the
    // later one lies on top and takes the click.
    AddButton("Under").OnClick().AddListener([&] { ++under; });
    AddButton("Over").OnClick().AddListener([&] { ++over; });

    driver_.Click("Canvas/Over");
    Step(engine::InputEventType::PointerDown, {540, 960});
    Step(engine::InputEventType::PointerUp, {540, 1400});  // released off the button
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    // An overlay that lets raycasts through does not take the tap.
    GameObject& overlay = UiDriver::CreateImage("Overlay", *canvas_);
    overlay.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    driver_.Click("Canvas/Over");
    EXPECT_EQ(over, 2);
}

TEST_F(EventSystemTest, AHandlerMayDisableTheEventSystem) {
    engine::Button& button = AddButton("btn");
    int clicks = 0;
    button.OnClick().AddListener([&] {
        ++clicks;
        // Switches the event system off while it is still delivering the click.
        engine::EventSystem::Current()->SetEnabled(false);
    });
    // The recorder sits on the same object as the button. Its log shows that the click under way
    // is still delivered in full, while the second Click adds nothing.
    auto& recorder = button.GetGameObject().AddComponent<PointerRecorder>();

    driver_.Click("Canvas/btn");
    driver_.Click("Canvas/btn");

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(recorder.log, (Log{"down(0,0)", "up(0,0)", "click(0,0)"}));
    // A disabled event system is no longer the current one, so code that asks for it must expect
    // null.
    EXPECT_EQ(engine::EventSystem::Current(), nullptr);
}

TEST_F(EventSystemTest, RemoveAllListenersDropsEveryListener) {
    engine::Button& button = AddButton("btn");
    int clicks = 0;
    // Two listeners are added so that removing just one of them would still show up in the count
    // and in the clicks.
    button.OnClick().AddListener([&] { ++clicks; });
    button.OnClick().AddListener([&] { ++clicks; });
    button.OnClick().RemoveAllListeners();

    driver_.Click("Canvas/btn");
    EXPECT_EQ(button.OnClick().ListenerCount(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DragReportsBeginDragAndEndWithFrameDeltas) {
    auto& recorder = UiDriver::CreateImage("Cell", *canvas_, {0, 0}, {400, 400}).AddComponent<PointerRecorder>();
    using T = engine::InputEventType;
    Step(T::PointerDown, {500, 900});
    // Five pixels do not start a drag. The next move does, and its delta is 15, measured from this
    // step, not 20 from the press.
    Step(T::PointerMove, {505, 900});  // inside the drag threshold
    Step(T::PointerMove, {520, 900});
    Step(T::PointerMove, {520, 940});
    Step(T::PointerUp, {520, 940});

    // On release, up comes first, then click, then end. The click is kept because the object that
    // was pressed is also the one that handles the drag.
    EXPECT_EQ(recorder.log,
              (Log{"down(0,0)", "begin(15,0)", "drag(15,0)", "drag(0,40)", "up(0,0)", "click(0,0)", "end(0,0)"}));
}

TEST_F(EventSystemTest, ADragTakenByAParentReleasesThePressWithoutAClick) {
    GameObject& list = UiDriver::CreateImage("List", *canvas_);
    auto& drag = list.AddComponent<DragOnly>();
    auto& button = UiDriver::CreateImage("Cell", list, {0, 0}, {200, 100}).AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    // Start and end are the same point, so no drag begins and the button still gets its click.
    driver_.Drag(UiDriver::Require("Canvas/List/Cell"), UiDriver::Require("Canvas/List/Cell"), 1);
    EXPECT_EQ(clicks, 1);  // no movement: still a click

    using T = engine::InputEventType;
    Step(T::PointerDown, {540, 960});
    // Moving 30 pixels starts a drag that the list takes, and this ends the button's press. The
    // release is back over the button, which shows that the drag, not the release point, prevents
    // the click.
    Step(T::PointerMove, {540, 990});
    Step(T::PointerUp, {540, 960});
    EXPECT_EQ(drag.begins, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ASecondFingerOrALostPointerCancelsTheDrag) {
    auto& recorder = UiDriver::CreateImage("Cell", *canvas_, {0, 0}, {400, 400}).AddComponent<PointerRecorder>();
    using T = engine::InputEventType;
    Step(T::PointerDown, {540, 960});
    Step(T::PointerMove, {560, 960});
    // The cell covers y 760 to 1160, so this touch at y 700 misses it and logs no second "down";
    // the recorder notices it only by polling in Update.
    Step(T::PointerDown, {700, 700}, 1);
    EXPECT_EQ(recorder.log, (Log{"down(0,0)", "begin(20,0)", "drag(20,0)", "second finger"}));
    Step(T::PointerUp, {700, 700}, 1);
    Step(T::PointerUp, {560, 960});

    // The releases above may have logged more events, so the second half starts from an empty log.
    recorder.log.clear();
    Step(T::PointerDown, {540, 960});
    Step(T::PointerMove, {540, 1000});
    // A lost pointer sends cancel first, then end and up to close the drag and the press, but no
    // click.
    Input::PointerCancel(0);
    UiDriver::Frames(1);
    EXPECT_EQ(recorder.log, (Log{"down(0,0)", "begin(0,40)", "drag(0,40)", "cancel(0,0)", "end(0,0)", "up(0,0)"}));
}

TEST_F(EventSystemTest, PolledStateFollowsTheReports) {
    Input::PointerDown(0, {1, 1});
    // The mouse button is a pointer with its own id: it sets the mouse state and position but does
    // not count as a touch, so the touch count stays at 1.
    Input::PointerDown(Input::MouseLeft, {5, 6});
    EXPECT_EQ(Input::TouchCount(), 0);  // reports take effect in the next frame
    UiDriver::Frames(1);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::AnyPointerPressed());
    EXPECT_EQ(Input::MousePosition(), Vector2(5, 6));
    EXPECT_EQ(Input::Events().size(), 2u);
    // Events lists the reports of one frame only, so a frame without new input empties it, while
    // the pressed state stays.
    UiDriver::Frames(1);
    EXPECT_TRUE(Input::Events().empty());
    Input::PointerUp(0, {1, 1});
    // A cancel clears the pressed state just as a release does.
    Input::PointerCancel(Input::MouseLeft);
    UiDriver::Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::AnyPointerPressed());
    // Any mouse button counts as a pressed pointer, not only the left one.
    Input::PointerDown(Input::MouseMiddle, {5, 6});
    UiDriver::Frames(1);
    EXPECT_TRUE(Input::AnyPointerPressed());
}

}  // namespace
