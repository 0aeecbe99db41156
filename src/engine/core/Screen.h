#pragma once
// The device screen in pixels; set by the app and by tests (a notched phone, a tablet).

#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    // Sleep timeouts with a meaning of their own.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int Width();
    static int Height();
    // The area not covered by notches and rounded corners, in pixels from the bottom left.
    static Rect SafeArea();
    static float Dpi();
    // Seconds without input before the display dims, or kNeverSleep / kSystemSetting (the default).
    static int SleepTimeout();

    // Sets the size; the safe area becomes the whole screen.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect safeArea);
    static void SetDpi(float dpi);
    static void SetSleepTimeout(int seconds);
    // Portrait 1080 x 1920 with no insets.
    static void ResetStatics();
};

}  // namespace engine
