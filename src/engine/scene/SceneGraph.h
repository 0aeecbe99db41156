#pragma once
// Owns every game object (through the roots) and runs their frame phases: starts, updates,
// late updates and, last, the destroy queue. Each phase walks only the live components that take
// part in it, in the order they became live; components that become live during a walk join in
// the next frame.

#include <vector>

#include "engine/scene/OwnedView.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
class ChildList;
}

class SceneGraph {
public:
    // The root objects in sibling order; valid until a root is added.
    static OwnedView<GameObject> Roots();

    // Queues the object for the end of the frame; its children go with it. nullptr or an object
    // already queued does nothing.
    static void Destroy(GameObject* object);
    // Queues the component for the end of the frame. nullptr or a component already queued does nothing.
    static void Destroy(Component* component);

    // Start for enabled components of active objects that have not started; called by Engine::Tick only.
    static void RunStarts();
    // Update, then (in its own phase) LateUpdate, for started components; called by Engine::Tick only.
    static void RunUpdates();
    static void RunLateUpdates();
    // Destroys everything queued, including what OnDestroy queues; called by Engine::Tick only.
    static void RunDestroyQueue();
    // Destroys every object, with OnDisable and OnDestroy.
    static void ResetStatics();

private:
    friend class GameObject;
    friend class Component;
    friend class Application;

    static detail::ChildList& RootList();
    // A component was added to an object, or is being destroyed: the phases it may join size themselves.
    static void Admit(const Component& component);
    static void Dismiss(const Component& component);
    // A component became live: it waits for its start, or, started, joins the phases its type has.
    static void Enlist(Component& component);
    // It is no longer live: it leaves every phase.
    static void Delist(Component& component);
    // Enabled, woken components of active objects, in hierarchy order, for the app signals.
    static std::vector<Component*> LiveComponents();
    // OnDisable and OnDestroy for the subtree, then frees it.
    static void DestroyNow(GameObject& object);
};

}  // namespace engine
