/*
 * Keeps the root objects, the component lists of the frame phases and the queue of pending
 * destruction. A component that becomes live and has not started waits in the starts list;
 * RunStarts takes it out, starts it and, if it is still live, enlists it again, this time for the
 * updates. Destroy only marks and queues, and RunDestroyQueue does the work later, so code that
 * asks for a destruction can finish with the object still there.
 */
#include "engine/scene/SceneGraph.h"

#include <algorithm>
#include <utility>

#include "engine/core/Statics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/detail/ChildList.h"
#include "engine/scene/detail/PhaseList.h"

namespace engine {
namespace {

// One of the two handles is set. They are weak, because an entry may be freed before its turn
// comes.
struct Pending {
    Ref<GameObject> object;
    Ref<Component> component;
};

std::vector<Pending>& Queue() {
    static std::vector<Pending> queue;
    return queue;
}

struct Phases {
    detail::PhaseList starts{ComponentPhase::Start};
    detail::PhaseList updates{ComponentPhase::Update};
    detail::PhaseList lateUpdates{ComponentPhase::LateUpdate};
};

Phases& P() {
    static Phases phases;
    return phases;
}

}  // namespace

detail::ChildList& SceneGraph::RootList() {
    static detail::ChildList roots;
    return roots;
}

OwnedView<GameObject> SceneGraph::Roots() { return RootList().View(); }

// The starts list counts a component with any phase hook, even one without Start, since it passes
// through that list on its way to the updates.
void SceneGraph::Admit(const Component& component) {
    const ComponentHooks& hooks = component.hooks_;
    if (hooks.starts || hooks.updates || hooks.lateUpdates) P().starts.Admit();
    if (hooks.updates) P().updates.Admit();
    if (hooks.lateUpdates) P().lateUpdates.Admit();
}

void SceneGraph::Dismiss(const Component& component) {
    const ComponentHooks& hooks = component.hooks_;
    if (hooks.starts || hooks.updates || hooks.lateUpdates) P().starts.Dismiss();
    if (hooks.updates) P().updates.Dismiss();
    if (hooks.lateUpdates) P().lateUpdates.Dismiss();
}

void SceneGraph::Enlist(Component& component) {
    if (!component.started_) {
        // A type with none of the phase hooks has nothing to wait for.
        const ComponentHooks& hooks = component.hooks_;
        if (hooks.starts || hooks.updates || hooks.lateUpdates) P().starts.Join(component);
        return;
    }
    if (component.hooks_.updates) P().updates.Join(component);
    if (component.hooks_.lateUpdates) P().lateUpdates.Join(component);
}

void SceneGraph::Delist(Component& component) {
    P().starts.Leave(component);
    P().updates.Leave(component);
    P().lateUpdates.Leave(component);
}

// The flag is set before the callbacks run, so a callback that destroys the same object again
// returns at the first check and the object is queued once.
void SceneGraph::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    object->destroying_ = true;
    Queue().push_back({.object = object});
    object->ForEachComponent([](Component& component) { component.OnDestroyRequested(); });
}

void SceneGraph::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    Queue().push_back({.component = component});
}

// The pointers are raw, so the list is only good until one of its components is freed.
std::vector<Component*> SceneGraph::LiveComponents() {
    std::vector<Component*> live;
    for (GameObject* root : Roots()) {
        root->VisitHierarchy([&](const GameObject& object) {
            if (!object.ActiveInHierarchy()) return false;
            for (const auto& component : object.components_)
                if (component->live_) live.push_back(component.get());
            return false;
        });
    }
    return live;
}

// A component that Start leaves live joins the update phases at once, so it updates this frame.
void SceneGraph::RunStarts() {
    P().starts.Walk([](Component& component) {
        // Taken out before its Start runs, so the list holds only components that still wait.
        P().starts.Leave(component);
        component.RunStart();
        if (component.live_) Enlist(component);
    });
}

void SceneGraph::RunUpdates() {
    P().updates.Walk([](Component& component) { component.Update(); });
}

void SceneGraph::RunLateUpdates() {
    P().lateUpdates.Walk([](Component& component) { component.LateUpdate(); });
}

void SceneGraph::DestroyNow(GameObject& object) {
    // Hooks see the object inactive while it goes; OnDisable runs for the part that was active.
    const bool wasActive = object.ActiveInHierarchy();
    // wasActive has to be read before this: once the flag is off the object counts as inactive,
    // and OnDisable would be skipped for it.
    object.activeSelf_ = false;
    ++GameObject::activityChanges_;
    if (wasActive) object.PropagateDeactivation();
    // The components are gathered before any is finished, because the hooks that Finish runs could
    // change the hierarchy in the middle of the visit.
    std::vector<Component*> components;
    object.VisitHierarchy([&](const GameObject& o) {
        for (const auto& component : o.components_) components.push_back(component.get());
        return false;
    });
    for (Component* component : components) component->Finish();
    // Detach hands over ownership, and the reset frees the subtree only now that the hooks of its
    // components have run.
    object.Detach().reset();
}

void SceneGraph::RunDestroyQueue() {
    while (!Queue().empty()) {
        // The queue is emptied before the batch is walked, so a hook can queue more without
        // disturbing the walk. If OnDestroy of A destroys B, B lands in the new queue and the
        // outer loop takes it in the same call.
        const std::vector<Pending> batch = std::exchange(Queue(), {});
        for (const Pending& pending : batch) {
            // Checked at each entry's turn: when a parent and then its child were queued, freeing
            // the parent frees both, and the child's entry reads as null here.
            if (GameObject* object = pending.object.Get()) {
                DestroyNow(*object);
            } else if (Component* component = pending.component.Get()) {
                component->Finish();
                // The owner is fetched through the component, so this must come before the erase,
                // which frees the component.
                GameObject& owner = *component->gameObject_;
                owner.components_.erase(std::find_if(owner.components_.begin(), owner.components_.end(),
                                                     [&](const auto& c) { return c.get() == component; }));
                ++owner.componentsVersion_;
            }
        }
    }
}

// The first root is looked up afresh each time, so roots that hooks create meanwhile are destroyed
// too. Entries the hooks queued are then dropped.
void SceneGraph::ResetStatics() {
    while (GameObject* root = RootList().At(0)) DestroyNow(*root);
    Queue().clear();
}

ENGINE_REGISTER_STATICS(SceneObjects, &SceneGraph::ResetStatics);

}  // namespace engine
