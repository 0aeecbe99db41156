/*
 * Keeps the banner's last reported height and a visibility flag in one shared state, and turns
 * them into a fraction of the current screen height on request. The fraction is computed at each
 * call, so it follows a change of screen size.
 */
#include "framework/ads/BannerViewportLayout.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Statics.h"

namespace halvicorn {
namespace {

struct State {
    float visibleHeightPixels = 0;
    bool isVisible = false;
};

State& S() {
    static State state;
    return state;
}

ENGINE_REGISTER_STATICS(Framework, &BannerViewportLayout::ResetStatics);

}  // namespace

void BannerViewportLayout::Show(float heightPixels) {
    S().visibleHeightPixels = std::max(0.0f, heightPixels);
    S().isVisible = S().visibleHeightPixels > 0;
}

void BannerViewportLayout::Hide() {
    S().visibleHeightPixels = 0;
    S().isVisible = false;
}

bool BannerViewportLayout::IsVisible() { return S().isVisible; }

// Leaves the height alone, so hiding and showing through this flag brings the same inset back.
void BannerViewportLayout::SetIsVisible(bool visible) { S().isVisible = visible; }

float BannerViewportLayout::BottomViewportInset() {
    const int screenHeight = engine::Screen::Height();
    if (!S().isVisible || screenHeight <= 0) return 0;
    // A 150 pixel banner on a 1500 pixel screen gives 0.1; one taller than the screen gives 1.
    return std::clamp(S().visibleHeightPixels / static_cast<float>(screenHeight), 0.0f, 1.0f);
}

void BannerViewportLayout::ResetStatics() { S() = State{}; }

}  // namespace halvicorn
