/*
 * Moves a component through its lifecycle by a few flags. Activate and Deactivate follow the
 * object's state and SetEnabled the component's own; all three go through SetLive, which keeps the
 * scene graph's lists in step with live_. Finish ends the life: disable, destroy hook, then
 * dismissal.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"

namespace engine {

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!awoken_ || !gameObject_->ActiveInHierarchy()) return;
    if (enabled && !live_) {
        SetLive(true);
        if (hooks_.enables) OnEnable();
    } else if (!enabled && live_) {
        SetLive(false);
        if (hooks_.disables) OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_->ActiveInHierarchy()) {
        Log::Warning("[Engine] Routine not started: '" + gameObject_->Name() + "' is inactive.");
        return {};
    }
    // Set before the first step runs, since that step may deactivate the object and
    // StopAllRoutines would otherwise skip the search.
    startedRoutines_ = true;
    return RoutineRunner::Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineRunner::Stop(*this, handle); }

// Deactivations stop routines all the time; one that never started any spares the runner's search.
void Component::StopAllRoutines() {
    if (startedRoutines_) RoutineRunner::StopAll(*this);
}

void Component::Activate() {
    if (!awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have deactivated the object; callers saw it active just before.
        if (!gameObject_->ActiveInHierarchy()) return;
    }
    // Awake may have gone live already by turning enabled off and on; live_ prevents a second
    // OnEnable.
    if (enabled_ && !live_) {
        SetLive(true);
        if (hooks_.enables) OnEnable();
    }
}

void Component::Deactivate() {
    if (live_) {
        SetLive(false);
        if (hooks_.disables) OnDisable();
    }
    // Outside the check above, because a disabled component can still have routines on an active
    // object.
    StopAllRoutines();
}

void Component::Finish() {
    Deactivate();
    if (awoken_) OnDestroy();
    // OnDestroy may have started routines, and the runner keeps a pointer to their owner.
    StopAllRoutines();
    SceneGraph::Dismiss(*this);
}

void Component::RunStart() {
    if (started_ || !live_) return;
    started_ = true;
    Start();
}

void Component::SetLive(bool live) {
    live_ = live;
    if (live)
        SceneGraph::Enlist(*this);
    else
        SceneGraph::Delist(*this);
}

}  // namespace engine
