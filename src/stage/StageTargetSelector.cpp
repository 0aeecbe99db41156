/*
 * Chooses the target for a shooter at a given origin and measures how far along a direction the
 * first living target lies. Current reuses its answer within a frame while the origin stays put
 * and the target is unbroken; otherwise it searches again. It doesn't notice a change in what may
 * be selected, so whoever changes that has to call ClearCache.
 */
#include "stage/StageTargetSelector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "presentation/TargetView.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {

namespace {

// Origins closer than 0.01 share the cached answer.
constexpr float kSameOriginSqr = 0.0001f;

// The best target by the shooter's axes so far.
class AxisChoice {
public:
    explicit AxisChoice(engine::Vector3 origin) : origin_(origin) {}

    void Consider(TargetModel* candidate) {
        const engine::Vector3 aim = candidate->AimPosition();
        const float dy = std::fabs(aim.y - origin_.y), dx = std::fabs(aim.x - origin_.x);
        if (best_ == nullptr || Beats(dy, dx, candidate->Index())) {
            best_ = candidate;
            dy_ = dy;
            dx_ = dx;
        }
    }
    TargetModel* Best() const { return best_; }

private:
    // Vertical distance decides first, then horizontal, then the lower index, so ties don't hang
    // on list order. A target at dy 2, dx 5 beats one at dy 3, dx 0 although it is farther away.
    bool Beats(float dy, float dx, int index) const {
        if (!engine::Mathf::Approximately(dy, dy_)) return dy < dy_;
        if (!engine::Mathf::Approximately(dx, dx_)) return dx < dx_;
        return index < best_->Index();
    }

    engine::Vector3 origin_;
    TargetModel* best_ = nullptr;
    // Meaningless until best_ is set, which is why Consider tests for null first.
    float dy_ = 0, dx_ = 0;
};

TargetModel* NearestByPlayerAxes(const TargetFieldCore& targets, engine::Vector3 origin) {
    AxisChoice viewed(origin);
    for (const TargetView* view : targets.ActiveViews()) {
        TargetModel* model = view != nullptr ? view->Model() : nullptr;
        // The model may be null here, and Consider dereferences it, so IsSelectable has to refuse
        // null.
        if (targets.IsSelectable(model)) viewed.Consider(model);
    }
    if (viewed.Best() != nullptr) return viewed.Best();
    // Targets without an active view are considered only when no viewed one can be selected.
    AxisChoice any(origin);
    for (const auto& target : targets.Targets()) {
        if (targets.IsSelectable(target.get())) any.Consider(target.get());
    }
    return any.Best();
}

}  // namespace

TargetModel* StageTargetSelector::Current(const TargetFieldCore& targets, engine::Vector3 origin) {
    const std::int64_t frame = engine::Time::FrameCount();
    // Held weakly, so the cache doesn't keep a released target alive.
    const std::shared_ptr<TargetModel> cached = cachedTarget_.lock();
    if (frame == cachedTargetFrame_ && (origin - cachedOrigin_).SqrMagnitude() <= kSameOriginSqr && cached &&
        !cached->IsBroken()) {
        return cached.get();
    }
    // Stored even when nothing is found, but an empty result never counts as a hit, so the next
    // call searches again.
    cachedTargetFrame_ = frame;
    cachedOrigin_ = origin;
    TargetModel* current = NearestByPlayerAxes(targets, origin);
    cachedTarget_ = current != nullptr ? current->weak_from_this() : std::weak_ptr<TargetModel>();
    return current;
}

float StageTargetSelector::FirstAliveProgress(const TargetFieldCore& targets, engine::Vector3 start,
                                              engine::Vector3 direction, bool selectableOnly) {
    float smallest = std::numeric_limits<float>::infinity();
    const auto consider = [&](const TargetModel* target) {
        if (TargetFieldCore::IsAlive(target)) {
            // The projection onto direction: with start y 2, direction (0, 1, 0) and targets at y
            // 5 and 9, the result is 3. A target behind the start gives a negative value.
            smallest = std::min(smallest, engine::Vector3::Dot(direction, target->Position() - start));
        }
    };
    if (selectableOnly) {
        for (const TargetView* view : targets.ActiveViews()) consider(view != nullptr ? view->Model() : nullptr);
    } else {
        for (const auto& target : targets.Targets()) consider(target.get());
    }
    // Infinity means that no living target was seen; callers get 0 then, the same as for a target
    // level with the start.
    return std::isinf(smallest) ? 0 : smallest;
}

void StageTargetSelector::ClearCache() {
    cachedTarget_.reset();
    cachedOrigin_ = {};
    cachedTargetFrame_ = -1;
}

}  // namespace quorbit
