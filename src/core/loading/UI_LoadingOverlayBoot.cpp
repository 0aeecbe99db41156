/*
 * Plays the boot look of the loading overlay: enemies slide in one after another, a moon fades in
 * and bobs, and a cat alternates between two sprites. StartBootAnimation keeps at most one routine
 * running; that routine sets the start poses, waits a frame, works the starts out again from the
 * real sizes and then updates the pieces once a frame until game mode begins or the overlay goes
 * inactive. Motion is computed from stored rest positions and a rest colour, which must be filled
 * in beforehand because nothing here writes them.
 */
#include "core/loading/UI_LoadingOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ui/RectInPlace.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"

namespace quorbit {
namespace {

constexpr engine::Vector2 DefaultBootSize{1080, 1920};
constexpr float MinimumEnemyTravel = 640;
constexpr float EnemyTravelFactor = 0.62f;

}  // namespace

// Index 0 gives the name "imgEnemy_1_Motion". A parent that already has this name is returned as
// it is, so a repeated call does not nest a second root.
engine::RectTransform* UI_LoadingOverlay::CreateEnemyMotionRoot(engine::RectTransform* visual, int index) {
    if (!visual) return nullptr;
    const std::string name = "imgEnemy_" + std::to_string(index + 1) + "_Motion";
    engine::GameObject& visualObject = visual->GetGameObject();
    engine::GameObject* parent = visualObject.Parent();
    if (parent && parent->Name() == name)
        if (auto* existing = parent->GetComponent<engine::RectTransform>()) return existing;

    // The motion root takes the visual's place, so the entrance moves it while the visual keeps any
    // animation of its own.
    engine::RectTransform& root = CreateRectInPlaceOf(*visual, name);
    engine::GameObject& rootObject = root.GetGameObject();
    engine::Vector3 position = rootObject.GetTransform().LocalPosition();
    // The root takes over the visual's depth here because the visual's own local position is
    // zeroed below.
    position.z = visualObject.GetTransform().LocalPosition().z;
    rootObject.GetTransform().SetLocalPosition(position);

    visualObject.SetParent(&rootObject, false);
    // Anchors at opposite corners with a zero size delta make the visual exactly as large as the
    // root. Rotation and scale are reset so that the visual adds nothing to the root's own.
    visual->SetAnchorMin({0, 0});
    visual->SetAnchorMax({1, 1});
    visual->SetPivot({0.5f, 0.5f});
    visual->SetAnchoredPosition({0, 0});
    visual->SetSizeDelta({0, 0});
    visual->SetLocalRotation(engine::Quaternion::Identity());
    visual->SetLocalScale({1, 1, 1});
    visualObject.GetTransform().SetLocalPosition({0, 0, 0});
    return &root;
}

// The start lies behind the rest position along the enemy's own "down", so the enemy travels in
// the direction it points. Unrotated, with a 1080 by 1920 area and a 200 by 200 enemy, travel is
// (1920 + 200) * 0.62 = 1314.4 and the start is that far above the rest position. Turned by 90
// degrees it is (1080 + 200) * 0.62 = 793.6.
engine::Vector2 UI_LoadingOverlay::BootEnemyStartPosition(int index) const {
    const engine::RectTransform* root = bootEnemies_[index].Get();
    if (!root) return {};
    const engine::Vector3 down = root->LocalRotation() * engine::Vector3{0, -1, 0};
    engine::Vector2 direction = engine::Vector2{down.x, down.y}.Normalized();
    // A normalised vector has a squared length of about 1, so less than 0.5 means that "down" had
    // almost no part in the plane; straight down stands in for it.
    if (direction.SqrMagnitude() < 0.5f) direction = {0, -1};

    engine::Vector2 area = DefaultBootSize;
    if (const engine::RectTransform* boot = bootRect_.Get()) {
        const engine::Vector2 size = boot->GetRect().Size();
        // A rect that has not been laid out yet may have no usable size, and the default area then
        // keeps the travel long enough.
        if (size.x > 1 && size.y > 1) area = size;
    }
    const engine::Vector2 own = root->GetRect().Size();
    const float travel = std::max(MinimumEnemyTravel, (std::abs(direction.x) * (area.x + own.x) +
                                                       std::abs(direction.y) * (area.y + own.y)) *
                                                          EnemyTravelFactor);
    return bootEnemyRestPositions_[index] - direction * travel;
}

// Each piece is looked up on its own, so a missing one does not stop the others from being
// restored.
void UI_LoadingOverlay::RestoreBootVisuals() {
    if (halvicorn::UI_Image* cat = bootCat_.Get(); cat && catFrame1_) cat->SetSprite(catFrame1_);
    if (halvicorn::UI_Image* moon = bootMoon_.Get()) moon->SetColor(bootMoonRestColor_);
    if (engine::RectTransform* moonRect = bootMoonRect_.Get()) moonRect->SetAnchoredPosition(bootMoonRestPosition_);
    if (engine::CanvasRenderer* renderer = bootMoonRenderer_.Get()) renderer->SetAlpha(1);
    for (int i = 0; i < BootEnemyCount; ++i)
        if (engine::RectTransform* enemy = bootEnemies_[i].Get()) enemy->SetAnchoredPosition(bootEnemyRestPositions_[i]);
}

void UI_LoadingOverlay::PrepareBootVisuals() {
    // Restoring comes first because the two steps after it override only the moon's alpha and the
    // enemy positions; the cat and the moon's position keep their rest state.
    RestoreBootVisuals();
    SetMoonAlpha(0);
    for (int i = 0; i < BootEnemyCount; ++i)
        if (engine::RectTransform* enemy = bootEnemies_[i].Get()) enemy->SetAnchoredPosition(BootEnemyStartPosition(i));
}

// Alpha is a share of the rest alpha: 0.5 on a rest colour of 0.8 gives 0.4. Starting from the
// rest colour rather than the current one keeps calls in successive frames from compounding.
void UI_LoadingOverlay::SetMoonAlpha(float alpha) {
    if (halvicorn::UI_Image* moon = bootMoon_.Get()) {
        engine::Color color = bootMoonRestColor_;
        color.a = alpha * bootMoonRestColor_.a;
        moon->SetColor(color);
    }
    if (engine::CanvasRenderer* renderer = bootMoonRenderer_.Get()) renderer->SetAlpha(alpha);
}

void UI_LoadingOverlay::StartBootAnimation() {
    // The running check makes repeated calls harmless to an entrance already under way, which
    // would otherwise be restarted by a second routine writing the same positions.
    if (engine::RoutineRunner::IsRunning(bootAnimationRoutine_)) return;
    if (gameMode_ || !boot_ || !IsActiveAndEnabled()) return;
    bootAnimationRoutine_ = StartRoutine(PlayBootAnimation());
}

engine::Routine UI_LoadingOverlay::PlayBootAnimation() {
    // Done before the first wait, so the enemies do not show at rest for a frame and then jump
    // away.
    PrepareBootVisuals();
    co_await engine::WaitFrame{};

    // Sizes are known only once the canvases have laid the boot look out.
    engine::Canvas::ForceUpdateCanvases();
    std::array<engine::Vector2, BootEnemyCount> starts{};
    for (int i = 0; i < BootEnemyCount; ++i) {
        starts[i] = BootEnemyStartPosition(i);
        if (engine::RectTransform* enemy = bootEnemies_[i].Get()) enemy->SetAnchoredPosition(starts[i]);
    }
    // The last enemy starts after all the staggers and then needs its own duration: three enemies,
    // a stagger of 0.1 and a duration of 0.5 would give 0.7 seconds.
    constexpr float fullDuration = (BootEnemyCount - 1) * BootEnemyEnterStagger + BootEnemyEnterDuration;
    float elapsed = 0;
    float catTimer = 0;
    while (true) {
        // Checked every frame, since either condition can change during a wait. The pieces stay
        // where they are; putting them back is left to RestoreBootVisuals.
        if (gameMode_ || !IsActiveAndEnabled()) {
            bootAnimationRoutine_ = {};
            co_return;
        }
        // Unscaled time keeps the motion going when game time is slowed or paused. The cap stops
        // one long frame during loading from skipping most of the entrance.
        const float dt = std::min(engine::Time::UnscaledDeltaTime(), BootAnimationMaxDelta);
        elapsed += dt;
        catTimer += dt;
        halvicorn::UI_Image* cat = bootCat_.Get();
        if (cat && catFrame1_ && catFrame2_ && catTimer >= BootCatFrameInterval) {
            cat->SetSprite(cat->Sprite() == catFrame1_ ? catFrame2_ : catFrame1_);
            // Subtracting the interval instead of zeroing the timer carries the remainder over:
            // with an interval of 0.5, a timer at 0.52 goes on from 0.02, so the rhythm does not
            // drift.
            catTimer -= BootCatFrameInterval;
        }
        SetMoonAlpha(engine::Mathf::SmoothStep01(elapsed / BootMoonFadeDuration));
        if (engine::RectTransform* moonRect = bootMoonRect_.Get()) {
            // The sine is 0 at the start, so the moon leaves from its rest position without a
            // jump; it peaks after a quarter of the cycle.
            const float bob = BootMoonFloatHeight * std::sin(elapsed * 2 * engine::Mathf::kPi / BootMoonFloatCycleSeconds);
            moonRect->SetAnchoredPosition(bootMoonRestPosition_ + engine::Vector2{0, bob});
        }
        for (int i = 0; i < BootEnemyCount; ++i) {
            engine::RectTransform* enemy = bootEnemies_[i].Get();
            if (!enemy) continue;
            // Each enemy's progress runs i staggers behind the first. With a stagger of 0.1 and a
            // duration of 0.5, enemy 2 at 0.45 seconds is at (0.45 - 0.2) / 0.5 = 0.5.
            const float eased = engine::EaseValue(engine::Ease::OutCubic,
                                                  (elapsed - BootEnemyEnterStagger * i) / BootEnemyEnterDuration);
            // Once the whole entrance is over the rest position is used directly, so no rounding
            // from the blend remains.
            enemy->SetAnchoredPosition(elapsed >= fullDuration
                                           ? bootEnemyRestPositions_[i]
                                           : starts[i] + (bootEnemyRestPositions_[i] - starts[i]) * eased);
        }
        co_await engine::WaitFrame{};
    }
}

}  // namespace quorbit
