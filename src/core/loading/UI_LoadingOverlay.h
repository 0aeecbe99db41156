#pragma once
// The loading overlay's view on "LoadingCanvas", the loader's one view. It has three looks: boot (logo, a
// cat, a moon and three enemies flying in) until the initial loading completes, then game (an icon that
// drops in and flies out) or, for a "Training" loader or during a training transition, training (a
// frame-by-frame animation). Its bar eases towards the loader's progress. Everything runs on unscaled time.
// Missing parts are logged once when it initialises and skipped from then on. Main thread only.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/localization/Locale.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/loading/ILoaderUI.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Image.h"

namespace engine {
class GameObject;
}

namespace quorbit {

class UI_MaskedProgressBar;
class UI_UpwardFloat;

class UI_LoadingOverlay final : public halvicorn::UIBase, public halvicorn::ILoaderUI {
public:
    // Share of the remaining gap the bar covers per second, and the distance at which it snaps.
    static constexpr float ProgressSmoothSpeed = 5.5f;
    static constexpr float ProgressSnapEpsilon = 0.001f;
    // Game icon: canvas units and seconds.
    static constexpr float GameIconEnterDistance = 720;
    static constexpr float GameIconEnterDuration = 0.34f;
    static constexpr float GameIconBrakeDuration = 0.18f;
    static constexpr float GameIconBrakeOvershoot = 38;
    static constexpr float GameIconExitDistance = 820;
    static constexpr float GameIconExitDuration = 0.28f;
    // Boot look: seconds and canvas units.
    static constexpr float BootCatFrameInterval = 0.24f;
    static constexpr float BootMoonFadeDuration = 1.15f;
    static constexpr float BootMoonFloatHeight = 12;
    static constexpr float BootMoonFloatCycleSeconds = 3.8f;
    static constexpr float BootEnemyEnterDuration = 0.72f;
    static constexpr float BootEnemyEnterStagger = 0.14f;
    // The largest time step of the boot animation, so a long frame does not skip the fly-in.
    static constexpr float BootAnimationMaxDelta = 0.05f;
    // Training look: real seconds.
    static constexpr float TrainingFrameInterval = 0.1f;
    static constexpr float TrainingLastFrameHold = 0.1f;
    static constexpr int BootEnemyCount = 3;

    // Ends the boot look for the rest of the process: later shows use the game or the training look.
    static void CompleteInitialLoading();
    static bool IsInitialLoadingCompleted();

    // A new loader: picks the look, restarts the bar at 0 and starts the look's animation.
    void Show(const std::string& typeKey) override;
    // The bar eases up towards clamp(progress01, 0, 1), or drops there at once when it shows more.
    // Nothing without a bar.
    void SetProgress(float progress01) override;
    // Boot look: deactivates the overlay at once. Game look: the icon flies out, then the overlay goes.
    // Training look: the frames play to the last one, which is held TrainingLastFrameHold before it goes.
    void Hide() override;

    // Jumps the bar (target and shown) to clamp(progress01, 0, 1).
    void SetProgressImmediate(float progress01);
    // Sets the shown progress, clamped, without touching the target.
    void ApplyProgress(float progress01);
    // The bar shows at least clamp(progress01, 0, 1) - ProgressSnapEpsilon.
    bool IsDisplayedAtLeast(float progress01) const;
    float DisplayedProgress() const { return displayProgress_; }
    // Shows the logo of the selected locale's language: Korean for "ko…", Chinese for "zh…", else English.
    void RefreshLogo();

    // The current look; boot when neither.
    bool InGameLook() const { return gameMode_; }
    bool InTrainingLook() const { return trainingMode_; }
    int TrainingFrameIndex() const { return trainingFrameIndex_; }

    // Fields: _logo, _training, _trainingIcon (paths below this object); _englishLogo, _koreanLogo,
    // _chineseLogo, _catFrame1, _catFrame2 (sprite paths); _trainingFrames (a list of sprite paths).
    void SetFields(const nlohmann::json& fields);
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnInitialize() override;

private:
    void BindParts();
    void LogMissingParts() const;
    void ApplyLogo(const engine::Locale* locale);
    void ApplyMode(bool boot, bool training);
    void SetBar(float value);
    void StopRoutineOf(engine::RoutineHandle& handle);

    // Boot look (UI_LoadingOverlayBoot.cpp).
    engine::RectTransform* CreateEnemyMotionRoot(engine::RectTransform* visual, int index);
    engine::Vector2 BootEnemyStartPosition(int index) const;
    void RestoreBootVisuals();
    void PrepareBootVisuals();
    void SetMoonAlpha(float alpha);
    void StartBootAnimation();
    engine::Routine PlayBootAnimation();

    // Game look (UI_LoadingOverlayGameIcon.cpp).
    void SetIconFloat(bool enabled);
    void PlaceIconAtRest();
    engine::Routine PlayGameIconEntrance();
    engine::Routine PlayGameIconExit();

    // Training look (UI_LoadingOverlayTraining.cpp).
    void ApplyTrainingFrameAt(int index);
    void StartTrainingAnimation();
    engine::Routine PlayTrainingAnimation();

    std::string logoPath_;
    std::string trainingPath_;
    std::string trainingIconPath_;

    engine::Ref<halvicorn::UI_Image> logo_;
    engine::SpriteHandle englishLogo_;
    engine::SpriteHandle koreanLogo_;
    engine::SpriteHandle chineseLogo_;
    engine::SpriteHandle catFrame1_;
    engine::SpriteHandle catFrame2_;
    engine::ObjectHandle training_;
    engine::Ref<halvicorn::UI_Image> trainingIcon_;
    std::vector<engine::SpriteHandle> trainingFrames_;
    engine::ObjectHandle boot_;
    engine::ObjectHandle game_;
    engine::Ref<engine::RectTransform> bootRect_;
    engine::Ref<halvicorn::UI_Image> bootCat_;
    engine::Ref<halvicorn::UI_Image> bootMoon_;
    engine::Ref<engine::RectTransform> bootMoonRect_;
    engine::Ref<engine::CanvasRenderer> bootMoonRenderer_;
    std::array<engine::Ref<engine::RectTransform>, BootEnemyCount> bootEnemies_;
    std::array<engine::Vector2, BootEnemyCount> bootEnemyRestPositions_{};
    engine::Ref<UI_MaskedProgressBar> progress_;
    engine::Ref<engine::RectTransform> gameIcon_;
    engine::Ref<UI_UpwardFloat> gameIconFloat_;
    engine::RoutineHandle gameIconRoutine_;
    engine::RoutineHandle trainingAnimationRoutine_;
    engine::RoutineHandle bootAnimationRoutine_;
    engine::Vector2 gameIconRestPosition_;
    engine::Quaternion gameIconRestRotation_ = engine::Quaternion::Identity();
    engine::Color bootMoonRestColor_ = engine::Color::White();
    engine::Vector2 bootMoonRestPosition_;
    bool gameMode_ = false;
    bool trainingMode_ = false;
    int trainingFrameIndex_ = 0;
    bool trainingHideRequested_ = false;
    bool bootAnimationRequested_ = false;
    float targetProgress_ = 0;
    float displayProgress_ = 0;
    engine::ScopedConnection<const engine::Locale&> localeChanged_;
};

}  // namespace quorbit
