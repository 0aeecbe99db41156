#include "engine/scene/SceneGraph.h"

#include <algorithm>
#include <utility>

#include "engine/core/Statics.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Pending {
    Ref<GameObject> object;
    Ref<Component> component;
};

std::vector<Pending>& Queue() {
    static std::vector<Pending> queue;
    return queue;
}

}  // namespace

std::vector<std::unique_ptr<GameObject>>& SceneGraph::RootList() {
    static std::vector<std::unique_ptr<GameObject>> roots;
    return roots;
}

std::vector<GameObject*> SceneGraph::Roots() {
    std::vector<GameObject*> roots;
    for (const auto& root : RootList()) roots.push_back(root.get());
    return roots;
}

void SceneGraph::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    object->destroying_ = true;
    Queue().push_back({.object = object});
}

void SceneGraph::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    Queue().push_back({.component = component});
}

std::vector<Component*> SceneGraph::LiveComponents() {
    std::vector<Component*> live;
    for (const auto& root : RootList()) {
        root->VisitHierarchy([&](const GameObject& object) {
            if (!object.ActiveInHierarchy()) return false;
            for (const auto& component : object.components_)
                if (component->live_) live.push_back(component.get());
            return false;
        });
    }
    return live;
}

// Nothing is freed before the destroy queue, so the snapshot's pointers stay valid; the state
// is re-checked because an earlier hook may have disabled a later component.
void SceneGraph::RunStarts() {
    for (Component* component : LiveComponents()) component->RunStart();
}

void SceneGraph::RunUpdates() {
    for (Component* component : LiveComponents())
        if (component->live_ && component->started_) component->Update();
}

void SceneGraph::RunLateUpdates() {
    for (Component* component : LiveComponents())
        if (component->live_ && component->started_) component->LateUpdate();
}

void SceneGraph::DestroyNow(GameObject& object) {
    // Hooks see the object inactive while it goes; OnDisable runs for the part that was active.
    const bool wasActive = object.ActiveInHierarchy();
    object.activeSelf_ = false;
    if (wasActive) object.PropagateDeactivation();
    std::vector<Component*> components;
    object.VisitHierarchy([&](const GameObject& o) {
        for (const auto& component : o.components_) components.push_back(component.get());
        return false;
    });
    for (Component* component : components) component->Finish();
    object.Detach().reset();
}

void SceneGraph::RunDestroyQueue() {
    while (!Queue().empty()) {
        const std::vector<Pending> batch = std::exchange(Queue(), {});
        for (const Pending& pending : batch) {
            if (GameObject* object = pending.object.Get()) {
                DestroyNow(*object);
            } else if (Component* component = pending.component.Get()) {
                component->Finish();
                auto& owned = component->gameObject_->components_;
                owned.erase(std::find_if(owned.begin(), owned.end(),
                                         [&](const auto& c) { return c.get() == component; }));
            }
        }
    }
}

void SceneGraph::ResetStatics() {
    while (!RootList().empty()) DestroyNow(*RootList().front());
    Queue().clear();
}

ENGINE_REGISTER_STATICS(SceneObjects, &SceneGraph::ResetStatics);

}  // namespace engine
