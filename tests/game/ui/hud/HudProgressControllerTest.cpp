// The progress part over a field stub, so each timing of a field can be set directly.
#include "ui/hud/HudProgressController.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ui/HudUiObjects.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "game/ui/hud/HudTestSupport.h"
#include "stage/MapModule.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// Stands in for a real map module by handing back three public members. The defaults describe an
// untimed field, so a test that wants the track shown has to set both the flag and a limit.
class StubField final : public MapModule {
public:
    bool IsTimed() const override { return timed; }
    float TimeLimit() const override { return limit; }
    float RemainingTime() const override { return remaining; }

    bool timed = false;
    float limit = 0;
    float remaining = 0;
};

class HudProgressControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject& hud = UiDriver::CreateCanvas("UI_Hud");
        engine::GameObject& track = engine::GameObject::Create("UI_RemainTimeTrack", &hud);
        engine::RectTransform::Of(track).SetSizeDelta({400, 40});
        UiDriver::CreateImage("imgProgressFill", track).AddComponent<halvicorn::UI_Image>();
        field_ = &engine::GameObject::Create("Field").AddComponent<StubField>();
        objects_.Initialize(&hud);
        progress_.Initialize(objects_);
    }
    void TearDown() override {
        // The part is disposed before the base fixture tears down the engine objects it was
        // initialised with.
        progress_.Dispose();
        EngineTest::TearDown();
    }

    // Sets the field's timing and lets the part's next refresh and its fill tween run out.
    void Show(bool timed, float limit, float remaining) {
        field_->timed = timed;
        field_->limit = limit;
        field_->remaining = remaining;
        // The new timing is stored before the wait, and a full refresh interval passes before the
        // tick, so that tick is due a refresh and reads the new values. The second that follows
        // lets the fill settle before it is measured.
        Seconds(HudProgressController::ContinuousRefreshInterval);
        progress_.Tick();
        Seconds(1);
    }
    static float RemainingFill() { return testing_support::TrackFill("UI_Hud/UI_RemainTimeTrack"); }

    StubField* field_ = nullptr;
    HudUiObjects objects_;
    // The lambda reads field_ when the part calls it, not when it is built. That is why the part
    // can be constructed while field_ is still null and SetUp can fill it in later.
    HudProgressController progress_{[this] { return field_; }};
};

TEST_F(HudProgressControllerTest, TheRemainingTimeTrackShowsOnlyForATimedFieldWithALimit) {
    // With a limit, the fill is the remaining time over the limit, so 10 of 40 gives 0.25. The two
    // hidden cases expect a full track even though 12 seconds remain, which shows that the fill is
    // reset and not just left where it was.
    const struct {
        const char* field;
        bool timed;
        float limit;
        float remaining;
        bool shown;
        float fill;
    } cases[] = {
        {"untimed", false, 30, 12, false, 1},
        {"timed without a limit", true, 0, 12, false, 1},
        {"timed with a limit", true, 40, 10, true, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Show(true, 40, 30);  // shown and part-drained first, so every case has to move the track
        ASSERT_TRUE(UiDriver::IsActive("UI_Hud/UI_RemainTimeTrack"));
        Show(c.timed, c.limit, c.remaining);
        EXPECT_EQ(UiDriver::IsActive("UI_Hud/UI_RemainTimeTrack"), c.shown);
        EXPECT_NEAR(RemainingFill(), c.fill, 1e-4f);
    }
}

TEST_F(HudProgressControllerTest, ADestroyedTrackOrTextIsSkipped) {
    engine::GameObject& text = engine::GameObject::Create("txtProgress", &UiDriver::Require("UI_Hud"));
    engine::RectTransform::Of(text);
    text.AddComponent<halvicorn::UI_Text>();
    // SetUp collected the objects before this text existed, so both the lookup and the part are
    // initialised again. The part then starts out with a live track and a live text, and loses
    // both afterwards.
    objects_.Initialize(&UiDriver::Require("UI_Hud"));
    progress_.Initialize(objects_);
    engine::SceneGraph::Destroy(&UiDriver::Require("UI_Hud/UI_RemainTimeTrack"));
    engine::SceneGraph::Destroy(&text);
    Frame();
    Show(true, 40, 10);
    // The timed and the untimed timing both run against the destroyed views, since one would show
    // the track and the other hide it.
    Show(false, 0, 0);
    EXPECT_EQ(UiDriver::Find("UI_Hud/UI_RemainTimeTrack"), nullptr);
}

}  // namespace
}  // namespace quorbit
