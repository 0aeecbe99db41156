/*
 * Plays the training frames once, holds the last one until hiding is requested, then deactivates
 * the overlay's object. The routine goes on from the current trainingFrameIndex_, which
 * ApplyTrainingFrameAt keeps within the list.
 */
#include "core/loading/UI_LoadingOverlay.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace quorbit {

void UI_LoadingOverlay::ApplyTrainingFrameAt(int index) {
    const int count = static_cast<int>(trainingFrames_.size());
    // With four frames, 9 becomes 3 and -2 becomes 0. The index is stored even without an icon, so
    // the routine still reaches its last frame.
    trainingFrameIndex_ = count > 0 ? std::clamp(index, 0, count - 1) : 0;
    halvicorn::UI_Image* icon = trainingIcon_.Get();
    if (!icon || count == 0) return;
    const engine::SpriteHandle& frame = trainingFrames_[trainingFrameIndex_];
    if (icon->Sprite() != frame) icon->SetSprite(frame);
}

void UI_LoadingOverlay::StartTrainingAnimation() {
    if (engine::RoutineRunner::IsRunning(trainingAnimationRoutine_) || !IsActiveAndEnabled()) return;
    trainingAnimationRoutine_ = StartRoutine(PlayTrainingAnimation());
}

engine::Routine UI_LoadingOverlay::PlayTrainingAnimation() {
    const int lastFrame = std::max(0, static_cast<int>(trainingFrames_.size()) - 1);
    while (trainingFrameIndex_ < lastFrame) {
        co_await engine::WaitRealSeconds{TrainingFrameInterval};
        ApplyTrainingFrameAt(trainingFrameIndex_ + 1);
    }
    while (!trainingHideRequested_) co_await engine::WaitFrame{};
    // An early hide request does not cut the frames short; this hold begins only after the last
    // one is reached.
    co_await engine::WaitRealSeconds{TrainingLastFrameHold};
    trainingAnimationRoutine_ = {};
    GetGameObject().SetActive(false);
}

}  // namespace quorbit
