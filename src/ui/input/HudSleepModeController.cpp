/*
 * Runs the sleep state from a per-tick check: input events only raise a flag, and Tick turns that
 * flag into a wake or a restarted idle clock before it compares the idle time with the delay. The
 * tick, the button, the overlay, an advert and disposal all change state through SetSleepMode,
 * which pairs what it switches off with its restore. Initialize comes before Tick; without the
 * button it returns before connecting the events, and buttonVisible_ stays false, so the automatic
 * sleep cannot start.
 */
#include "ui/input/HudSleepModeController.h"

#include <algorithm>

#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "core/ui/HudUiObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/Application.h"
#include "framework/ads/Ads.h"
#include "presentation/DamageTextSystem.h"
#include "ui/hud/HudContent.h"
#include "ui/input/UI_FloatingJoystick.h"
#include "world/camera/GameplayCamera.h"

namespace quorbit {

namespace {

constexpr const char* ViewName = "UI_SleepModeView";

double Now() { return engine::Time::UnscaledTime(); }

// Touches and the mouse: the devices that tap.
bool IsPointer(engine::InputDevice device) {
    return device == engine::InputDevice::Touch || device == engine::InputDevice::Mouse;
}

}  // namespace

bool HudSleepModeController::IsAvailable() { return HudContent::CurrentContent() == ContentType::Idle; }

HudSleepModeController::~HudSleepModeController() { Dispose(); }

void HudSleepModeController::Initialize(HudUiObjects& hud) {
    // The static flag and the damage-number suppression are not tied to one controller's lifetime,
    // so a new run starts them from the awake state.
    sleeping_ = false;
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    DamageTextSystem::SetSuppressed(false);
    inputObserved_ = false;
    lastUserInputTime_ = Now();
    ignoreWakeUntil_ = 0;

    view_ = hud.TryObject(ViewName);
    sleepModeView_ = view_ ? view_->GetComponent<UI_SleepModeView>() : nullptr;
    if (sleepModeView_)
        sleepModeView_->Bind([this] { WakeFromSleepView(); });
    else
        engine::Log::Warning("[HudSleepModeController] UI_SleepModeView is missing its view component.");

    sleepCatImage_ = hud.TryImageIn(ViewName, "imgIcon");
    if (sleepCatImage_) {
        sleepCatFrame1_ = sleepCatImage_->Sprite();
        // The sprite already on the image is the first frame; the path is only the fallback for an
        // image that has none.
        if (!sleepCatFrame1_) sleepCatFrame1_ = ResourceManager::GetShared<engine::Sprite>(SleepCatFrame1Path);
        sleepCatFrame2_ = ResourceManager::GetShared<engine::Sprite>(SleepCatFrame2Path);
    }
    if (view_) view_->SetActive(false);

    button_ = hud.TryButton("btnSleepMode");
    if (!button_) {
        engine::Log::Warning("[HudSleepModeController] Missing btnSleepMode.");
        return;
    }
    // Taken while the button still shows its awake look: SetSleepMode puts this colour back on
    // waking.
    defaultButtonColor_ = button_->Color();
    button_->SetColor(*defaultButtonColor_);
    button_->SetEvent([this] { Toggle(); });

    inputEvents_ = {engine::Input::EventReported(), [this](const engine::InputEvent& event) { OnInputEvent(event); }};
    adDisplayed_ = {halvicorn::Ads::OnDisplayed(),
                    [this](halvicorn::AdType type, const halvicorn::AdPlacement&) { OnAdDisplayed(type); }};
    // Forced because buttonVisible_ starts false: off the idle stage the plain call would see no
    // change and leave the button as the template has it.
    RefreshAvailability(true);
}

void HudSleepModeController::Tick() {
    const double now = Now();
    RefreshAvailability();
    if (inputObserved_) {
        inputObserved_ = false;
        lastUserInputTime_ = now;
        // Input inside the guard is used up and restarts the idle clock, but does not wake. Put to
        // sleep by the button at 10 s, the game ignores a key seen at 10.1 s and wakes on one seen
        // at 10.2 s.
        if (isSleeping_ && now >= ignoreWakeUntil_) SetSleepMode(false);
    }
    // With the last input at 40 s, the first tick at or after 340 s puts the game to sleep.
    if (buttonVisible_ && !isSleeping_ && now - lastUserInputTime_ >= AutoSleepDelaySeconds) SetSleepMode(true);
    if (!isSleeping_) return;
    // A camera enabled since the last tick goes off again.
    SwitchOffCameras();
    AdvanceSleepCat(now);
}

// Can run twice, since the destructor calls it again: by then the references are empty and the
// game is awake, so nothing is left to undo.
void HudSleepModeController::Dispose() {
    inputEvents_.Disconnect();
    adDisplayed_.Disconnect();
    // Has to come before the references are cleared, because waking still needs the overlay, the
    // button and its default colour.
    SetSleepMode(false);
    if (sleepModeView_) sleepModeView_->Bind(nullptr);
    // The button stays with the HUD's template; its click must not reach a part that is gone.
    if (button_) button_->ClearEvent();
    button_ = nullptr;
    buttonVisible_ = false;
    sleepCatImage_ = nullptr;
    sleepModeView_ = nullptr;
    view_ = nullptr;
    sleepCatFrame1_ = nullptr;
    sleepCatFrame2_ = nullptr;
    defaultButtonColor_.reset();
    inputObserved_ = false;
}

void HudSleepModeController::Toggle() {
    if (!IsAvailable()) return;
    SetSleepMode(!isSleeping_);
    // The click's own input may already have raised the flag; left set, it would reach the next
    // tick as fresh input.
    inputObserved_ = false;
    const double now = Now();
    lastUserInputTime_ = now;
    // The tap that put the game to sleep may bring input of its own; it must not wake it again.
    if (isSleeping_) ignoreWakeUntil_ = now + ManualSleepWakeGuardSeconds;
}

void HudSleepModeController::WakeFromSleepView() {
    if (!isSleeping_) return;
    inputObserved_ = false;
    // Without a fresh time, a game that slept after 300 idle seconds would still count as idle and
    // fall asleep again on the next tick.
    lastUserInputTime_ = Now();
    SetSleepMode(false);
}

// Runs for every input event, so it only raises a flag for the next tick.
void HudSleepModeController::OnInputEvent(const engine::InputEvent& event) {
    if (!event.CarriesControlValues()) return;
    // Asleep, a tap wakes through the overlay instead.
    if (isSleeping_ && IsPointer(event.device)) return;
    inputObserved_ = true;
}

void HudSleepModeController::OnAdDisplayed(halvicorn::AdType type) {
    if (type != halvicorn::AdType::Rewarded) return;
    lastUserInputTime_ = Now();
    SetSleepMode(false);
}

void HudSleepModeController::RefreshAvailability(bool force) {
    if (!button_) return;
    const bool visible = IsAvailable();
    if (!force && visible == buttonVisible_) return;
    buttonVisible_ = visible;
    if (!visible) SetSleepMode(false);
    // Leaving the idle stage or coming back to it starts the idle time afresh: time in another mode is not idle.
    lastUserInputTime_ = Now();
    button_->GetGameObject().SetActive(visible);
}

void HudSleepModeController::SetSleepMode(bool enabled) {
    // Guards the saved frame rate. A second call while asleep would save the reduced 15 as the
    // rate to return to, and a wake before any sleep would apply the initial 0.
    if (isSleeping_ == enabled) return;
    isSleeping_ = enabled;
    sleeping_ = enabled;
    DamageTextSystem::SetSuppressed(enabled);
    if (enabled)
        if (UI_FloatingJoystick* joystick = UI_FloatingJoystick::Active()) joystick->Cancel();
    if (view_) view_->SetActive(enabled);
    if (button_ && defaultButtonColor_) button_->SetColor(enabled ? SleepModeColor : *defaultButtonColor_);
    if (enabled) {
        frameRateBeforeSleep_ = engine::Application::TargetFrameRate();
        engine::Application::SetTargetFrameRate(SleepTargetFrameRate);
        ResetSleepCat(Now());
        // Emptied before the first switch-off, so that waking brings back only cameras met during
        // this sleep.
        disabledCameras_.clear();
        SwitchOffCameras();
    } else {
        engine::Application::SetTargetFrameRate(frameRateBeforeSleep_);
        RestoreCameras();
    }
}

void HudSleepModeController::SwitchOffCameras() {
    // Cached while it still answers as the main camera, so gameplay keeps its camera with every camera off.
    GameplayCamera::Main();
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        camera->SetEnabled(false);
        // This runs on each sleeping tick, so a camera that was enabled again and switched off
        // again is still listed once.
        if (std::ranges::find(disabledCameras_, engine::Ref<engine::Camera>(camera)) == disabledCameras_.end())
            disabledCameras_.emplace_back(camera);
    }
}

void HudSleepModeController::RestoreCameras() {
    // A reference can go empty during the sleep; the test passes over it.
    for (const engine::Ref<engine::Camera>& camera : disabledCameras_)
        if (camera) camera->SetEnabled(true);
    disabledCameras_.clear();
}

void HudSleepModeController::ResetSleepCat(double now) {
    if (sleepCatImage_ && sleepCatFrame1_) sleepCatImage_->SetSprite(sleepCatFrame1_);
    // Names the picture that comes next, not the one on show: frame 1 appears at once, frame 2
    // after 0.4 s, frame 1 again after 0.8 s.
    showSleepCatFrame2_ = true;
    nextSleepCatFrameTime_ = now + SleepCatFrameInterval;
}

void HudSleepModeController::AdvanceSleepCat(double now) {
    if (!sleepCatImage_ || !sleepCatFrame1_ || !sleepCatFrame2_ || now < nextSleepCatFrameTime_) return;
    sleepCatImage_->SetSprite(showSleepCatFrame2_ ? sleepCatFrame2_ : sleepCatFrame1_);
    showSleepCatFrame2_ = !showSleepCatFrame2_;
    // Counted from this tick, not from the time that was due, so a long frame delays the next
    // change instead of causing a burst: due at 0.40 s and shown at 0.43 s, the next is due at
    // 0.83 s.
    nextSleepCatFrameTime_ = now + SleepCatFrameInterval;
}

void HudSleepModeController::ResetStatics() { sleeping_ = false; }

ENGINE_REGISTER_STATICS(Game, &HudSleepModeController::ResetStatics);

}  // namespace quorbit
