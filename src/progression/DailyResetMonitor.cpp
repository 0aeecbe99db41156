/*
 * One live component polls for a new server day and starts the daily reset. Awake claims the
 * shared pointer, Update works only for its holder, and OnDestroy releases it.
 */
#include "progression/DailyResetMonitor.h"

#include "core/time/DailyResetGate.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "progression/DailyReset.h"

namespace quorbit {
namespace {

DailyResetMonitor*& Live() {
    static DailyResetMonitor* live = nullptr;
    return live;
}

void ResetStatics() { Live() = nullptr; }
ENGINE_REGISTER_STATICS(Game, ResetStatics);

}  // namespace

DailyResetMonitor* DailyResetMonitor::Instance() { return Live(); }

void DailyResetMonitor::Awake() {
    if (Live() && Live() != this) {
        engine::SceneGraph::Destroy(&GetGameObject());
        return;
    }
    Live() = this;
}

void DailyResetMonitor::Update() {
    if (Live() != this) return;  // a second monitor, gone at the end of the frame
    const double now = engine::Time::UnscaledTime();
    if (now < nextCheckTime_) return;
    nextCheckTime_ = now + CheckIntervalSeconds;
    const auto day = DailyResetGate::TryEvaluate(lastKey_);
    if (!day || !day->shouldReset || !DailyReset::ServiceRootReady()) return;
    // The key is stored only once the service root is ready; until then it stays stale, so every
    // later check tries again and the day's reset isn't lost.
    lastKey_ = day->currentKey;
    DailyReset::ApplyDailyReset();
}

void DailyResetMonitor::OnDestroy() {
    if (Live() == this) Live() = nullptr;
}

}  // namespace quorbit
