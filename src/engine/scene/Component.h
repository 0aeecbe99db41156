#pragma once
// Base of every behaviour attached to a game object. The engine calls the lifecycle hooks in
// this order: Awake (at creation on an active object, else at its first activation), OnEnable,
// Start (before the first Update, in a later frame than the one that added it), Update, LateUpdate,
// OnDisable, OnDestroy (at the end of the frame in which it was destroyed). OnDestroyRequested comes at the
// object's Destroy call itself.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;

namespace detail {
class PhaseList;
}

// The frame phases whose lists a component joins while it is live.
enum class ComponentPhase : std::uint8_t { Start, Update, LateUpdate };

// Which hooks a component's type overrides: the others are neither called nor waited for in a phase list.
struct ComponentHooks {
    bool starts = true;
    bool updates = true;
    bool lateUpdates = true;
    bool enables = true;
    bool disables = true;
    bool parentChanges = true;
    bool childrenChanges = true;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    // Calls OnEnable or OnDisable when the object is active and the component has woken.
    void SetEnabled(bool enabled);
    // Enabled, woken, and on an object active in the hierarchy: the state in which it updates.
    bool IsActiveAndEnabled() const { return live_; }
    // True from Destroy until the end of the frame, when it goes away.
    bool IsBeingDestroyed() const { return destroying_; }

    // Runs the routine's first step now; later steps run in the frame's routine phases until it ends,
    // is stopped, or this object is disabled or destroyed. On an inactive object the routine is not
    // started: a warning is logged and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one of this component's routines; a finished or foreign handle does nothing.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Destroy was asked for this object itself (not an ancestor): at once, before it goes at the frame's end.
    virtual void OnDestroyRequested() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    // The object or one of its ancestors moved under another parent.
    virtual void OnTransformParentChanged() {}
    // A child of the object was attached, detached or moved among its siblings.
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class SceneGraph;
    friend class Application;
    friend class detail::PhaseList;

    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    // The object became active in the hierarchy, as the caller has just seen: Awake once, then OnEnable when
    // enabled.
    void Activate();
    // The object left the hierarchy's active part: OnDisable, and its routines stop.
    void Deactivate();
    // End of the frame of its Destroy, or its object's: OnDestroy when it woke, routines stop.
    void Finish();
    void RunStart();
    // Becoming live joins the phase lists, leaving it leaves them.
    void SetLive(bool live);

    GameObject* gameObject_ = nullptr;
    const void* typeKey_ = nullptr;  // the exact type's key, for GetComponent
    ComponentHooks hooks_;
    std::array<std::size_t, 3> phaseSlots_{kNoSlot, kNoSlot, kNoSlot};  // by ComponentPhase
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool destroying_ = false;
    bool startedRoutines_ = false;
};

}  // namespace engine
