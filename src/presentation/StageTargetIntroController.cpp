/*
 * A queue of entrances that keeps none of its targets alive: entries hold the model weakly and the
 * view through a Ref. Each TryStart pass first checks that an entry's view still shows its model,
 * then lets ShouldStart decide by distance or screen position. A due entry leaves the queue just
 * before its view starts to play.
 */
#include "presentation/StageTargetIntroController.h"

#include <algorithm>
#include <utility>

#include "world/targets/TargetModel.h"

namespace quorbit {

StageTargetIntroController::StageTargetIntroController(CameraSource camera, PlayerPositionSource playerPosition,
                                                       float triggerDistance, TargetView::ViewCallback completed)
    : camera_(std::move(camera)),
      playerPosition_(std::move(playerPosition)),
      completed_(std::move(completed)),
      triggerDistance_(std::max(0.0f, triggerDistance)) {}

void StageTargetIntroController::Add(TargetModel* model, TargetView* view, engine::Vector3 from, float duration,
                                     float delay) {
    if (model == nullptr || view == nullptr) return;
    entries_.push_back({model->weak_from_this(), view, from, std::max(0.01f, duration), std::max(0.0f, delay)});
}

void StageTargetIntroController::TryStart() {
    // Newest first, so erasing an entry leaves the ones still to visit in place.
    for (auto index = entries_.size(); index-- > 0;) {
        // A copy, because From, Duration and Delay are still needed after the erase, when a
        // reference would name another entry or the end.
        const Entry entry = entries_[index];
        const std::shared_ptr<TargetModel> model = entry.Model.lock();
        TargetView* view = entry.View.Get();
        // A pooled view outlives its binding: once back in the pool, or rented again, it is not this entry's.
        const bool alive = model != nullptr && view != nullptr && view->Model() == model.get() && !model->IsBroken();
        if (alive && !ShouldStart(*model)) continue;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
        if (alive) view->PlayIntro(entry.From, entry.Duration, entry.Delay, completed_);
    }
}

bool StageTargetIntroController::ShouldStart(const TargetModel& model) const {
    // A trigger distance of 0 or an empty player source turns this test off and leaves only the
    // screen test.
    if (triggerDistance_ > 0 && playerPosition_ &&
        engine::Vector3::Distance(playerPosition_(), model.Position()) <= triggerDistance_)
        return true;
    const engine::Camera* camera = camera_ ? camera_() : nullptr;
    if (camera == nullptr) return false;
    const engine::Vector3 viewport = camera->WorldToViewportPoint(model.AimPosition());
    const auto onScreen = [](float v) { return v >= -ViewportMargin && v <= 1 + ViewportMargin; };
    // The z test rejects points behind the camera, which can still project into range. With the
    // 0.08 margin, x = 1.05 passes and x = 1.1 does not.
    return viewport.z > 0 && onScreen(viewport.x) && onScreen(viewport.y);
}

}  // namespace quorbit
