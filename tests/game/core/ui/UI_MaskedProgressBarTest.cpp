/*
 * Checks a progress bar view that crops its fill with a mask, from its authored value through
 * direct and animated changes. BarJson writes a template, Build instantiates it under the canvas,
 * and the tests then call Set or SetSmooth and compare Value with the resolved rects. The mask
 * takes the value's share of the full size, while the fill keeps that full size. The other cases
 * cover a view that is disabled, lacks its parts, acts as its own mask or is resized.
 */
#include "core/ui/UI_MaskedProgressBar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using engine::GameObject;
using engine::Vector2;
using testing_support::UiDriver;

// "Bar" (400 x 40, or its size) holds the bar's view; "ProgressMask" stretches over it and holds "imgFill".
std::string BarJson(const std::string& barFields, const std::string& barName = "Bar",
                    const std::string& maskName = "ProgressMask") {
    // The image is authored as "Simple", so the Sliced type expected later can only come from the
    // bar's own setup.
    const std::string fill = R"({"name": "imgFill", "components": [{"type": "RectTransform"},
        {"type": "Image", "fields": {"type": "Simple"}}, {"type": "UI_Image"}]})";
    // Anchors from 0 to 1 with no size delta let the mask start at the bar's full size, whatever
    // that is.
    const std::string mask = R"({"name": ")" + maskName + R"(", "components": [{"type": "RectTransform", "fields":
        {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "RectMask2D"}],
        "children": [)" + fill + "]}";
    // The fields are pasted in as they are, so they must form a whole JSON object; "{}" leaves
    // every field at its default.
    return R"({"name": ")" + barName + R"(", "components": [{"type": "RectTransform", "fields":
        {"sizeDelta": [400, 40]}}, {"type": "UI_MaskedProgressBar", "fields": )" + barFields + R"(}],
        "children": [)" + mask + "]}";
}

class UI_MaskedProgressBarTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &UiDriver::CreateCanvas("Canvas");
        Frame();
    }

    // The view is looked up on the template's top object, so the JSON has to put it there. The
    // template itself is local and gone by the time the returned bar is used.
    UI_MaskedProgressBar& Build(const std::string& json) {
        const std::optional<engine::Template> source = engine::Template::Parse("", "Bar", json);
        EXPECT_TRUE(source.has_value());
        GameObject& built = engine::Instantiate(*source, canvas_);
        return *built.GetComponent<UI_MaskedProgressBar>();
    }
    static Vector2 SizeOf(std::string_view path) {
        return UiDriver::Require(path).GetComponent<engine::RectTransform>()->GetRect().Size();
    }
    static void ExpectSize(std::string_view path, Vector2 size) {
        EXPECT_NEAR(SizeOf(path).x, size.x, 1e-3f) << path;
        EXPECT_NEAR(SizeOf(path).y, size.y, 1e-3f) << path;
    }

    GameObject* canvas_ = nullptr;
};

// These paths hold for the default names only; a bar built with other names needs its own.
constexpr const char* Mask = "Canvas/Bar/ProgressMask";
constexpr const char* Fill = "Canvas/Bar/ProgressMask/imgFill";

TEST_F(UI_MaskedProgressBarTest, TheAuthoredValueShowsAtOnceAlongTheAxisWithTheFillAtFullSize) {
    const struct {
        const char* fields;
        Vector2 maskSize;
    } cases[] = {
        {R"({"axis": 0, "value": 0.3})", {120, 40}},
        {R"({"axis": 1, "value": 0.3})", {400, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        GameObject& bar = Build(BarJson(c.fields)).GetGameObject();
        // No Set has been called: the size comes from the authored value alone, 0.3 * 400 = 120
        // wide or 0.3 * 40 = 12 high.
        ExpectSize(Mask, c.maskSize);
        ExpectSize(Fill, {400, 40});
        const auto& fill = *UiDriver::Require(Fill).GetComponent<engine::RectTransform>();
        // An upper anchor at zero means the fill no longer stretches with its parent. Otherwise it
        // would shrink along with the mask instead of being cropped.
        EXPECT_EQ(fill.AnchorMax(), Vector2::Zero());
        EXPECT_EQ(fill.AnchoredPosition(), Vector2::Zero());
        const auto& image = *UiDriver::Require(Fill).GetComponent<engine::Image>();
        EXPECT_EQ(image.GetType(), engine::Image::Type::Sliced);
        // The image draws itself whole, so the mask alone decides how much is seen.
        EXPECT_FLOAT_EQ(image.FillAmount(), 1);
        // The next case builds another "Canvas/Bar", so the old one must be gone before that path
        // is looked up again.
        engine::SceneGraph::Destroy(&bar);
        Frame();
    }
}

TEST_F(UI_MaskedProgressBarTest, SetClampsTheValue) {
    UI_MaskedProgressBar& bar = Build(BarJson("{}"));
    const struct {
        float set;
        float shown;
    } cases[] = {{1.7f, 1}, {-0.2f, 0}, {0.6f, 0.6f}};
    for (const auto& c : cases) {
        bar.Set(c.set);
        EXPECT_FLOAT_EQ(bar.Value(), c.shown) << c.set;
        // With no axis authored the bar crops horizontally: 0.6 gives 240 x 40.
        ExpectSize(Mask, {400 * c.shown, 40});
    }
}

TEST_F(UI_MaskedProgressBarTest, SetSmoothAnimatesOnUnscaledTimeOrAppliesAtOnceWhenItCannotRun) {
    UI_MaskedProgressBar& bar = Build(BarJson("{}"));
    // Scaled time stands still from here on, so progress of the tween shows that it runs on
    // unscaled time.
    engine::Time::SetTimeScale(0);
    bar.SetSmooth(0.5f, 0.25f, engine::Ease::OutSine);
    EXPECT_FLOAT_EQ(bar.Value(), 0);
    Seconds(0.1);
    // After 0.1 of 0.25 s, OutSine has covered sin(36 degrees), about 0.59 of the way, which gives
    // about 0.29. A linear tween would only be at 0.2.
    EXPECT_GT(bar.Value(), 0.2f);
    EXPECT_LT(bar.Value(), 0.5f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    ExpectSize(Mask, {200, 40});

    // A duration of zero or less leaves nothing to animate, so the target shows within the call.
    const float durations[] = {0, -1};
    for (const float duration : durations) {
        bar.Set(0);
        bar.SetSmooth(0.8f, duration, engine::Ease::OutSine);
        EXPECT_FLOAT_EQ(bar.Value(), 0.8f) << duration;
    }

    bar.Set(0);
    // Only the view is disabled and its object stays active. That is enough for SetSmooth to skip
    // the tween and apply 0.9 at once, 360 wide.
    bar.SetEnabled(false);
    bar.SetSmooth(0.9f, 1, engine::Ease::OutSine);
    EXPECT_FLOAT_EQ(bar.Value(), 0.9f);
    ExpectSize(Mask, {360, 40});
}

TEST_F(UI_MaskedProgressBarTest, DisablingStopsTheTweenWhereItIs) {
    UI_MaskedProgressBar& bar = Build(BarJson("{}"));
    bar.SetSmooth(1, 1, engine::Ease::Linear);
    Seconds(0.3);
    bar.GetGameObject().SetActive(false);
    const float stopped = bar.Value();
    // Enabling the bar again must not resume the tween: the second that follows would be long
    // enough to carry it from about 0.3 to 1.
    bar.GetGameObject().SetActive(true);
    Seconds(1);
    EXPECT_FLOAT_EQ(bar.Value(), stopped);
    EXPECT_LT(stopped, 0.5f);
}

TEST_F(UI_MaskedProgressBarTest, ABarNamedProgressMaskIsItsOwnMask) {
    // The bar itself crops; its inner "Frame" only stands where a template would put the mask.
    UI_MaskedProgressBar& bar = Build(BarJson(R"({"value": 0.5})", "ProgressMask", "Frame"));
    // A bar that is its own mask changes its own width, so the full size has to come from its
    // parent. Here that is 300 x 30: half gives 150, and the fill spans all 300.
    GameObject& holder = GameObject::Create("Holder", canvas_);
    engine::RectTransform::Of(holder).SetSizeDelta({300, 30});
    bar.GetGameObject().SetParent(&holder, false);
    bar.Set(0.5f);
    ExpectSize("Canvas/Holder/ProgressMask", {150, 30});
    ExpectSize("Canvas/Holder/ProgressMask/Frame/imgFill", {300, 30});
}

TEST_F(UI_MaskedProgressBarTest, WithoutItsPartsTheBarKeepsItsValueAndChangesNothing) {
    GameObject& plain = GameObject::Create("Plain", canvas_);
    auto& bar = plain.AddComponent<UI_MaskedProgressBar>();
    bar.Set(2);
    bar.SetSmooth(0.4f, 1, engine::Ease::Linear);
    // Longer than the 1 s asked for, so the value is final whether it was animated or applied at
    // once.
    Seconds(1.1);
    EXPECT_FLOAT_EQ(bar.Value(), 0.4f);
    EXPECT_EQ(bar.FillImage(), nullptr);
}

TEST_F(UI_MaskedProgressBarTest, AResizedBarSpreadsItsFillOverTheNewSize) {
    UI_MaskedProgressBar& bar = Build(BarJson(R"({"value": 0.5})"));
    // Neither Set nor Frame follows, so the resize alone has to bring mask and fill to the new
    // size: 0.5 * 600 = 300 wide.
    engine::RectTransform::Of(bar.GetGameObject()).SetSizeDelta({600, 50});
    ExpectSize(Mask, {300, 50});
    ExpectSize(Fill, {600, 50});
}

}  // namespace
}  // namespace quorbit
