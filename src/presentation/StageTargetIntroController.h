#pragma once
// Holds the straight entrances of newly attached target views and starts each one when its target comes
// within the trigger distance of the player or onto the screen (with a margin of ViewportMargin beyond
// each edge). Entries of targets that broke, or of views that went away or no longer show their target,
// are dropped unplayed. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "presentation/TargetView.h"

namespace quorbit {

class TargetModel;

class StageTargetIntroController {
public:
    // The field's camera, or none.
    using CameraSource = std::function<const engine::Camera*()>;
    using PlayerPositionSource = std::function<engine::Vector3()>;

    static constexpr float ViewportMargin = 0.08f;

    // Either source may be empty; the trigger distance is at least 0. completed is handed to every entrance.
    StageTargetIntroController(CameraSource camera, PlayerPositionSource playerPosition, float triggerDistance,
                               TargetView::ViewCallback completed);

    bool HasEntries() const { return !entries_.empty(); }
    void Clear() { entries_.clear(); }
    // An entrance from `from` that waits for its start; duration at least 0.01 s, delay at least 0.
    // Nothing without a model or a view.
    void Add(TargetModel* model, TargetView* view, engine::Vector3 from, float duration, float delay);
    // Plays and drops every entry whose target is due, newest first; drops those whose target or view is gone.
    void TryStart();

private:
    struct Entry {
        std::weak_ptr<TargetModel> Model;
        engine::Ref<TargetView> View;
        engine::Vector3 From;
        float Duration;
        float Delay;
    };

    bool ShouldStart(const TargetModel& model) const;

    std::vector<Entry> entries_;
    CameraSource camera_;
    PlayerPositionSource playerPosition_;
    TargetView::ViewCallback completed_;
    float triggerDistance_;
};

}  // namespace quorbit
