/*
 * Keeps the screen's size, safe area, density and sleep timeout in one function-local state that
 * the static getters and setters read and write directly. No value passed in is checked or
 * adjusted.
 */
#include "engine/core/Screen.h"

#include "engine/core/Statics.h"

namespace engine {
namespace {

struct State {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    float dpi = 440;
    int sleepTimeout = Screen::kSystemSetting;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
Rect Screen::SafeArea() { return S().safeArea; }
float Screen::Dpi() { return S().dpi; }
int Screen::SleepTimeout() { return S().sleepTimeout; }

void Screen::SetSize(int width, int height) {
    S().width = width;
    S().height = height;
    // Overwrites a safe area set earlier, so a caller with insets must call SetSafeArea after
    // SetSize.
    S().safeArea = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(Rect safeArea) { S().safeArea = safeArea; }
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
void Screen::SetSleepTimeout(int seconds) { S().sleepTimeout = seconds; }
void Screen::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Engine, &Screen::ResetStatics);

}  // namespace engine
