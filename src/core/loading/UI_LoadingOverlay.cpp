/*
 * Shows one of three looks and a progress bar on behalf of the loader. Initialisation binds the
 * child parts and records their rest poses; enabling the object picks the look and follows the
 * locale, and disabling it stops the routines and puts the parts back. Show sets the request
 * flags, activates the object, chooses the look and starts its animation, while Hide either lets
 * an exit animation finish or deactivates the overlay at once. Progress is kept as a target and a
 * shown value: SetProgress moves the target and Update eases the shown value towards it. The flag
 * for the completed initial loading is shared by all instances and decides whether the boot look
 * is used.
 */
#include "core/loading/UI_LoadingOverlay.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/data/EnumNames.h"
#include "core/loading/LoadingFlow.h"
#include "core/loading/LoadingScreen.h"
#include "core/resources/ThemeAssetFields.h"
#include "core/scene/TransformFinder.h"
#include "core/ui/UI_MaskedProgressBar.h"
#include "core/ui/UI_UpwardFloat.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/loading/Loader.h"

namespace quorbit {
namespace {

bool& InitialLoadingCompleted() {
    static bool completed = false;
    return completed;
}

// The locale code names its language first ("ko-KR", "zh-Hant").
bool IsLanguage(std::string_view code, std::string_view language) {
    // The prefix is cut to the code's own length, so an empty or one-letter code simply compares
    // unequal: "ko-KR" gives "ko" and matches, "" does not.
    return detail::EqualsIgnoringCase(code.substr(0, language.size()), language);
}

// An empty path means that nothing was configured. That case, a missing child and a missing
// component all give null, which callers treat as an absent part.
template <typename T>
T* ComponentAt(const engine::GameObject& root, const std::string& path) {
    if (path.empty()) return nullptr;
    const engine::GameObject* object = root.FindChild(path);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void UI_LoadingOverlay::CompleteInitialLoading() { InitialLoadingCompleted() = true; }

bool UI_LoadingOverlay::IsInitialLoadingCompleted() { return InitialLoadingCompleted(); }

// Only stores values. The paths are resolved in BindParts, so they must be set before OnInitialize
// runs; the logo sprites are read each time a logo is applied.
void UI_LoadingOverlay::SetFields(const nlohmann::json& fields) {
    logoPath_ = ThemeAssetFields::Text(fields, "_logo");
    englishLogo_ = ThemeAssetFields::Sprite(fields, "_englishLogo");
    koreanLogo_ = ThemeAssetFields::Sprite(fields, "_koreanLogo");
    chineseLogo_ = ThemeAssetFields::Sprite(fields, "_chineseLogo");
    catFrame1_ = ThemeAssetFields::Sprite(fields, "_catFrame1");
    catFrame2_ = ThemeAssetFields::Sprite(fields, "_catFrame2");
    trainingPath_ = ThemeAssetFields::Text(fields, "_training");
    trainingIconPath_ = ThemeAssetFields::Text(fields, "_trainingIcon");
    trainingFrames_ = ThemeAssetFields::Sprites(fields, "_trainingFrames");
}

void UI_LoadingOverlay::Awake() {
    UIBase::Awake();
    // When another overlay is already known this call does nothing, and this view stays
    // unregistered.
    LoadingScreen::RegisterSceneOverlay(this, std::string(LoadingScreen::OverlayObjectName),
                                        LoadingScreen::BootOverlaySortingOrder, true);
}

void UI_LoadingOverlay::OnInitialize() {
    // Binding comes first because every later step reads the references it fills. Training is
    // passed as false here; OnEnable works out whether it applies.
    BindParts();
    LogMissingParts();
    RefreshLogo();
    ApplyMode(!IsInitialLoadingCompleted(), false);
    SetProgressImmediate(0);
}

void UI_LoadingOverlay::BindParts() {
    engine::GameObject& self = GetGameObject();
    boot_ = TransformFinder::TryChild(&self, "Boot");
    game_ = TransformFinder::TryChild(&self, "Game");
    training_ = trainingPath_.empty() ? nullptr : self.FindChild(trainingPath_);
    trainingIcon_ = ComponentAt<halvicorn::UI_Image>(self, trainingIconPath_);
    logo_ = ComponentAt<halvicorn::UI_Image>(self, logoPath_);
    // Without a usable configured path, the logo is looked up by name below the boot look.
    if (!logo_) logo_ = TransformFinder::TryComponent<halvicorn::UI_Image>(boot_.Get(), "imgLogo");

    if (engine::GameObject* boot = boot_.Get()) {
        bootRect_ = boot->GetComponent<engine::RectTransform>();
        bootCat_ = TransformFinder::TryComponent<halvicorn::UI_Image>(boot, "imgCat");
        bootMoon_ = TransformFinder::TryComponent<halvicorn::UI_Image>(boot, "imgMoon");
        for (int i = 0; i < BootEnemyCount; ++i) {
            auto* visual =
                TransformFinder::TryComponent<engine::RectTransform>(boot, "imgEnemy_" + std::to_string(i + 1));
            // Names count from 1 and indexes from 0, so imgEnemy_1 fills slot 0. The stored
            // transform is the one CreateEnemyMotionRoot returns, and the rest positions below are
            // taken from it, not from the image.
            bootEnemies_[i] = CreateEnemyMotionRoot(visual, i);
        }
    }
    if (halvicorn::UI_Image* moon = bootMoon_.Get()) {
        bootMoonRect_ = moon->GetGameObject().GetComponent<engine::RectTransform>();
        bootMoonRenderer_ = &engine::CanvasRenderer::Of(moon->GetGameObject());
        bootMoonRestColor_ = moon->Color();
    }
    // Rest poses must be read before an animation has moved anything. Binding again in the middle
    // of an animation would record a displaced pose as the one to return to.
    if (engine::RectTransform* moonRect = bootMoonRect_.Get()) bootMoonRestPosition_ = moonRect->AnchoredPosition();
    for (int i = 0; i < BootEnemyCount; ++i)
        if (engine::RectTransform* enemy = bootEnemies_[i].Get()) bootEnemyRestPositions_[i] = enemy->AnchoredPosition();

    progress_ = TransformFinder::TryComponent<UI_MaskedProgressBar>(&self, "UI_LoadingProgress");
    gameIcon_ = TransformFinder::TryComponent<engine::RectTransform>(game_.Get(), "imgIcon");
    if (engine::RectTransform* icon = gameIcon_.Get()) {
        gameIconFloat_ = icon->GetGameObject().GetComponent<UI_UpwardFloat>();
        gameIconRestPosition_ = icon->AnchoredPosition();
        gameIconRestRotation_ = icon->LocalRotation();
    }
}

// Reports only and switches nothing off; the code that uses a part tests its reference again.
void UI_LoadingOverlay::LogMissingParts() const {
    const auto missing = [](std::string_view what) {
        engine::Log::Error("[UI_LoadingOverlay] Missing " + std::string(what) + ".");
    };
    if (!logo_) missing("imgLogo reference");
    if (!boot_) missing("Boot child");
    if (!game_) missing("Game child");
    if (!training_) missing("Training reference");
    if (!trainingIcon_) missing("Training/imgIcon reference");
    if (trainingFrames_.empty()) missing("Training animation frames");
    if (!progress_) missing("UI_LoadingProgress UI_MaskedProgressBar");
    if (!gameIcon_) missing("Game/imgIcon RectTransform");
    if (!bootCat_) missing("Boot/imgCat UI_Image");
    if (!bootMoon_) missing("Boot/imgMoon UI_Image");
    for (int i = 0; i < BootEnemyCount; ++i)
        if (!bootEnemies_[i]) missing("Boot/imgEnemy_" + std::to_string(i + 1) + " RectTransform");
    if (!englishLogo_) missing("English logo sprite");
    if (!koreanLogo_) missing("Korean logo sprite");
    if (!chineseLogo_) missing("Chinese logo sprite");
}

void UI_LoadingOverlay::OnEnable() {
    UIBase::OnEnable();
    const std::optional<std::string>& typeKey = halvicorn::Loader::CurrentTypeKey();
    // Either sign is enough: a training transition in progress or a current loader of the training
    // type. The key is optional, so it is tested before it is compared.
    const bool training =
        LoadingFlow::TrainingTransitionActive() || (typeKey && *typeKey == LoadingFlow::TrainingTypeKey);
    ApplyMode(!IsInitialLoadingCompleted(), training);
    // The handler captures this, so the connection must not outlive the view; OnDisable drops it.
    localeChanged_ = engine::ScopedConnection<const engine::Locale&>(
        engine::Localization::SelectedLocaleChanged(), [this](const engine::Locale& locale) { ApplyLogo(&locale); });
    // Locale changes made while the object was disabled were not heard, so the logo is brought up
    // to date here.
    RefreshLogo();
    if (gameMode_) return;
    PrepareBootVisuals();
    // Show sets the request before it activates the object. If a parent is still inactive at that
    // time, the animation starts here once the object really becomes enabled.
    if (bootAnimationRequested_) StartBootAnimation();
}

void UI_LoadingOverlay::OnDisable() {
    localeChanged_.Disconnect();
    // Routines are stopped before their parts are put back; otherwise a running one could move
    // them again.
    StopRoutineOf(bootAnimationRoutine_);
    // Clearing the request means that enabling the object again without a new Show does not start
    // the boot animation.
    bootAnimationRequested_ = false;
    RestoreBootVisuals();
    StopRoutineOf(gameIconRoutine_);
    PlaceIconAtRest();
    StopRoutineOf(trainingAnimationRoutine_);
    // A hide that was still pending must not carry over and end the next training animation.
    trainingHideRequested_ = false;
    ApplyTrainingFrameAt(0);
    UIBase::OnDisable();
}

void UI_LoadingOverlay::OnDestroy() {
    // Done before the base class tears down, while the loader still holds a pointer to this view.
    LoadingScreen::UnregisterSceneOverlay(*this);
    UIBase::OnDestroy();
}

void UI_LoadingOverlay::Show(const std::string& typeKey) {
    const bool completed = IsInitialLoadingCompleted();
    // Until the initial loading completes, a training loader gets the boot look too.
    const bool training = completed && typeKey == LoadingFlow::TrainingTypeKey;
    StopRoutineOf(trainingAnimationRoutine_);
    if (completed) {
        bootAnimationRequested_ = false;
        StopRoutineOf(bootAnimationRoutine_);
    } else {
        // Must be set before SetActive below, since OnEnable reads it.
        bootAnimationRequested_ = true;
    }

    StopRoutineOf(gameIconRoutine_);
    GetGameObject().SetActive(true);
    RefreshLogo();
    // OnEnable may just have picked a look from the flow's and the loader's state; the type key
    // passed to this call has the last word.
    ApplyMode(!completed, training);

    // A training hide requested for the previous loader would otherwise end the animation started
    // below.
    trainingHideRequested_ = false;
    SetProgressImmediate(0);

    if (!completed) {
        StartBootAnimation();
    } else if (training) {
        StartTrainingAnimation();
    } else if (gameIcon_ && IsActiveAndEnabled()) {
        gameIconRoutine_ = StartRoutine(PlayGameIconEntrance());
    }
}

void UI_LoadingOverlay::Hide() {
    if (trainingMode_) {
        // The overlay stays up for now: the flag tells the training animation to finish and then
        // take it down.
        trainingHideRequested_ = true;
        StartTrainingAnimation();
        return;
    }
    // An inactive overlay cannot run the exit; it is down already.
    if (!gameMode_ || !gameIcon_ || !IsActiveAndEnabled()) {
        LoadingScreen::HideStartupOverlay();
        return;
    }
    // An entrance that is still running would compete with the exit for the icon's position.
    StopRoutineOf(gameIconRoutine_);
    gameIconRoutine_ = StartRoutine(PlayGameIconExit());
}

void UI_LoadingOverlay::SetProgress(float progress01) {
    // Without a bar the target stays unchanged too, unlike in SetProgressImmediate, which updates
    // both values in any case.
    if (!progress_) return;
    targetProgress_ = std::clamp(progress01, 0.0f, 1.0f);
    // With 0.8 shown, a target of 0.5 is applied at once; with 0.2 shown, nothing moves here and
    // Update eases the bar up.
    if (displayProgress_ >= targetProgress_) ApplyProgress(targetProgress_);
}

void UI_LoadingOverlay::SetProgressImmediate(float progress01) {
    // Target and shown value end up equal, so Update finds no gap to ease afterwards.
    targetProgress_ = std::clamp(progress01, 0.0f, 1.0f);
    ApplyProgress(targetProgress_);
}

void UI_LoadingOverlay::ApplyProgress(float progress01) {
    displayProgress_ = std::clamp(progress01, 0.0f, 1.0f);
    SetBar(displayProgress_);
}

bool UI_LoadingOverlay::IsDisplayedAtLeast(float progress01) const {
    // Uses the same tolerance as the snap in Update, so waiting for 1 already ends at 0.9995.
    return displayProgress_ >= std::clamp(progress01, 0.0f, 1.0f) - ProgressSnapEpsilon;
}

void UI_LoadingOverlay::Update() {
    const float gap = targetProgress_ - displayProgress_;
    // The easing covers a fraction of the gap each frame and would only creep up on the target, so
    // the last 0.001 is closed in one step.
    if (std::abs(gap) <= ProgressSnapEpsilon) {
        ApplyProgress(targetProgress_);
        return;
    }
    // A negative delta would make the exponential exceed 1 and turn the step negative; it counts
    // as no time passed.
    const float dt = std::max(engine::Time::UnscaledDeltaTime(), 0.0f);
    // The exponential makes the result independent of the frame rate. From 0.2 towards 0.7 after
    // 0.1 s the factor is 1 - exp(-0.55), about 0.42, which gives about 0.41; two frames of 0.05 s
    // end at the same value.
    ApplyProgress(displayProgress_ + engine::Mathf::Clamp01(1 - std::exp(-ProgressSmoothSpeed * dt)) * gap);
}

void UI_LoadingOverlay::SetBar(float value) {
    if (UI_MaskedProgressBar* bar = progress_.Get()) bar->Set(value);
}

void UI_LoadingOverlay::RefreshLogo() { ApplyLogo(engine::Localization::SelectedLocale()); }

void UI_LoadingOverlay::ApplyLogo(const engine::Locale* locale) {
    halvicorn::UI_Image* logo = logo_.Get();
    if (!logo) return;
    // No selected locale gives an empty code, which matches neither language and so ends at the
    // English logo.
    const std::string_view code = locale ? std::string_view(locale->code) : std::string_view();
    if (IsLanguage(code, "ko"))
        logo->SetSprite(koreanLogo_);
    else if (IsLanguage(code, "zh"))
        logo->SetSprite(chineseLogo_);
    else
        logo->SetSprite(englishLogo_);
}

void UI_LoadingOverlay::ApplyMode(bool boot, bool training) {
    // Boot wins over training: (true, true) gives the boot look, (false, true) training and
    // (false, false) game. At most one of the two flags is set, and neither means boot.
    trainingMode_ = training && !boot;
    gameMode_ = !boot && !training;
    const bool bootLook = !gameMode_ && !trainingMode_;
    if (engine::GameObject* object = boot_.Get()) object->SetActive(bootLook);
    if (engine::GameObject* object = game_.Get()) object->SetActive(gameMode_);
    if (engine::GameObject* object = training_.Get()) object->SetActive(trainingMode_);
    SetIconFloat(gameMode_);
    if (trainingMode_) ApplyTrainingFrameAt(0);
    if (auto* canvas = GetGameObject().GetComponent<engine::Canvas>()) {
        canvas->SetOverrideSorting(true);
        // Replaces the order given at registration. Training at 11000 lies above the forced-update
        // popup at 10001, boot at 10000 just below it, and game at -10 behind canvases of order 0.
        canvas->SetSortingOrder(trainingMode_ ? LoadingScreen::TrainingOverlaySortingOrder
                                : gameMode_   ? LoadingScreen::GameOverlaySortingOrder
                                              : LoadingScreen::BootOverlaySortingOrder);
    }
}

// Takes the handle by reference and clears it, so stopping twice, or stopping a routine that never
// started, does nothing.
void UI_LoadingOverlay::StopRoutineOf(engine::RoutineHandle& handle) {
    if (handle.Valid()) StopRoutine(handle);
    handle = {};
}

// After the reset the next overlay begins with the boot look again.
void UI_LoadingOverlay::ResetStatics() { InitialLoadingCompleted() = false; }

ENGINE_REGISTER_STATICS(Game, &UI_LoadingOverlay::ResetStatics);
ENGINE_REGISTER_COMPONENT(UI_LoadingOverlay, "UI_LoadingOverlay");

}  // namespace quorbit
