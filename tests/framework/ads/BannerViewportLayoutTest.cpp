/*
 * Checks how a banner's height in pixels becomes a bottom inset given as a share of the screen
 * height, and how hiding removes it. The layout's state is static, so Show, Hide and SetIsVisible
 * change what the later reads return.
 */
#include "framework/ads/BannerViewportLayout.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "support/EngineTest.h"

namespace {

using halvicorn::BannerViewportLayout;

class BannerViewportLayoutTest : public testing_support::EngineTest {};

TEST_F(BannerViewportLayoutTest, InsetIsTheBannersShareOfTheScreenHeight) {
    struct Case {
        int screenHeight;
        float heightPixels;
        bool visible;
        float inset;
    };
    // 150 / 1920 = 0.078125 is exact in a float, so plain equality holds. A height of 2500 is
    // capped at 1, and a screen height of 0 gives 0.
    for (const Case c : {Case{1920, -5, false, 0}, Case{1920, 0, false, 0}, Case{1920, 150, true, 0.078125f},
                         Case{1920, 2500, true, 1}, Case{0, 150, true, 0}}) {
        SCOPED_TRACE(c.heightPixels);
        engine::Screen::SetSize(1080, c.screenHeight);
        BannerViewportLayout::Show(c.heightPixels);
        EXPECT_EQ(BannerViewportLayout::IsVisible(), c.visible);
        EXPECT_EQ(BannerViewportLayout::BottomViewportInset(), c.inset);
    }
}

TEST_F(BannerViewportLayoutTest, HideUncoversTheScreen) {
    BannerViewportLayout::Show(150);
    BannerViewportLayout::Hide();
    EXPECT_FALSE(BannerViewportLayout::IsVisible());
    // Showing again without a height proves that Hide dropped the old 150.
    BannerViewportLayout::SetIsVisible(true);
    EXPECT_EQ(BannerViewportLayout::BottomViewportInset(), 0);
}

}  // namespace
