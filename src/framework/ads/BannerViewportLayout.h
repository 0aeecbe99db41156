#pragma once
// How much of the screen's bottom the banner covers, as its provider last reported it, so gameplay can
// keep its content above it. Main thread only.

namespace halvicorn {

class BannerViewportLayout {
public:
    BannerViewportLayout() = delete;

    // The banner is up with that height in screen pixels (a negative height counts as 0); visible when above 0.
    static void Show(float heightPixels);
    // No banner: height 0, not visible.
    static void Hide();
    static bool IsVisible();
    static void SetIsVisible(bool visible);
    // Viewport fraction of the screen's height covered from the bottom, in 0..1; 0 when not visible or when
    // the screen has no height.
    static float BottomViewportInset();

    // Height 0, not visible.
    static void ResetStatics();
};

}  // namespace halvicorn
