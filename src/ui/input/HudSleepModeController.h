#pragma once
// The HUD's power-saving sleep. After AutoSleepDelaySeconds without input on the idle stage, or at once on a
// tap of "btnSleepMode", the overlay "UI_SleepModeView" covers the screen with a sleeping cat, the target frame
// rate drops to SleepTargetFrameRate, every camera goes off and damage numbers are suppressed; gameplay goes on.
// A release on the overlay, a key or gamepad button (once ManualSleepWakeGuardSeconds have passed since the
// button put it to sleep), the button again, a rewarded advert, another mode or disposal wakes it, restoring
// the frame rate and the cameras it switched off. Without "btnSleepMode" the game never sleeps and no input
// is watched. Times are unscaled seconds. Main thread only.

#include <optional>
#include <vector>

#include "core/ui/HudPart.h"
#include "engine/camera/Camera.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Input.h"
#include "framework/ads/AdPlacement.h"
#include "framework/ads/AdType.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Image.h"
#include "ui/input/UI_SleepModeView.h"

namespace quorbit {

class HudSleepModeController final : public IHudPart, public IHudTickable {
public:
    static constexpr const char* SleepCatFrame1Path = "Sprites/UI/Images/Image_Battle_1";
    static constexpr const char* SleepCatFrame2Path = "Sprites/UI/Images/Image_Battle_2";
    static constexpr double SleepCatFrameInterval = 0.4;
    static constexpr double AutoSleepDelaySeconds = 300;
    static constexpr double ManualSleepWakeGuardSeconds = 0.15;
    static constexpr int SleepTargetFrameRate = 15;
    // The sleep button's colour while asleep (RGB 0, 255, 66).
    static constexpr engine::Color SleepModeColor{0, 1, 66.0f / 255, 1};

    // True while the game sleeps; the floating joystick refuses input meanwhile.
    static bool IsSleeping() { return sleeping_; }
    // No content controller is up, or the idle stage is current.
    static bool IsAvailable();

    HudSleepModeController() = default;
    HudSleepModeController(const HudSleepModeController&) = delete;
    HudSleepModeController& operator=(const HudSleepModeController&) = delete;
    // Disposes: a part the HUD drops undisposed (its build failed) still wakes the game and lets go of the views.
    ~HudSleepModeController() override;

    void Initialize(HudUiObjects& hud) override;
    void Tick() override;
    void Dispose() override;

    // The sleep button's click: sleeps or wakes; nothing off the idle stage.
    void Toggle();
    // The overlay's release: wakes a sleeping game.
    void WakeFromSleepView();

    static void ResetStatics();

private:
    void OnInputEvent(const engine::InputEvent& event);
    void OnAdDisplayed(halvicorn::AdType type);
    void RefreshAvailability(bool force = false);
    void SetSleepMode(bool enabled);
    void SwitchOffCameras();
    void RestoreCameras();
    void ResetSleepCat(double now);
    void AdvanceSleepCat(double now);

    std::vector<engine::Ref<engine::Camera>> disabledCameras_;
    engine::Ref<halvicorn::UI_Button> button_;
    engine::Ref<halvicorn::UI_Image> sleepCatImage_;
    engine::Ref<UI_SleepModeView> sleepModeView_;
    engine::Ref<engine::GameObject> view_;
    engine::SpriteHandle sleepCatFrame1_;
    engine::SpriteHandle sleepCatFrame2_;
    std::optional<engine::Color> defaultButtonColor_;
    double nextSleepCatFrameTime_ = 0;
    bool showSleepCatFrame2_ = false;
    bool isSleeping_ = false;
    bool buttonVisible_ = false;
    bool inputObserved_ = false;
    double lastUserInputTime_ = 0;
    double ignoreWakeUntil_ = 0;
    int frameRateBeforeSleep_ = 0;
    engine::ScopedConnection<const engine::InputEvent&> inputEvents_;
    engine::ScopedConnection<halvicorn::AdType, const halvicorn::AdPlacement&> adDisplayed_;

    static inline bool sleeping_ = false;
};

}  // namespace quorbit
