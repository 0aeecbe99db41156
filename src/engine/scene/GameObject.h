#pragma once
// A named node of the scene tree: parent, ordered children, an active flag, a transform and
// components. Objects are owned by the scene graph and freed only in the frame's destroy queue,
// so a pointer stays valid for the rest of the frame; keep an ObjectHandle for longer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Prefetch.h"
#include "engine/scene/Component.h"
#include "engine/scene/OwnedView.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/detail/ChildList.h"

namespace engine {

namespace detail {
// One address per component type: GetComponent matches an exact type by comparing keys.
template <typename T>
inline constexpr char componentTypeKey = 0;
}  // namespace detail

class GameObject final : public Object {
public:
    // Creates an active object under the parent (at the root when none), as its last child. A new
    // root joins the scene being built, else the active scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    // Unique among the objects made since the last statics reset, which counts them from 1 again.
    int InstanceId() const { return instanceId_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    // Asks the memory for the transform, the parent link and the destroying flag, ahead of a walk over many
    // objects that moves them. A hint: it changes nothing.
    void PrefetchPose() const {
        Prefetch(transform_, 1);
        Prefetch(destroying_, 1);
    }

    // Calls visit(first byte, byte count) on each block of memory a walk over the object reads (the object
    // and its component list), for a caller that plans prefetch hints. The blocks move as components are added.
    template <typename Visit>
    void VisitFootprint(Visit&& visit) const {
        visit(reinterpret_cast<const char*>(this), sizeof(GameObject));
        if (!components_.empty())
            visit(reinterpret_cast<const char*>(components_.data()), components_.size() * sizeof(components_[0]));
    }

    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return children_.Count(); }
    // The child at the index, or nullptr out of range.
    GameObject* Child(int index) const;
    // The children in sibling order; valid until a child is added here.
    OwnedView<GameObject> Children() const { return children_.View(); }
    // Moves the object under the parent (the root when nullptr) as its last child. Keeping the
    // world pose adjusts the local one; otherwise the local pose stays. Parenting under itself or a
    // descendant is refused with an error logged.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    // Index among the parent's children (or among the roots).
    int SiblingIndex() const;
    // Moves among the siblings; the index is clamped to the range.
    void SetSiblingIndex(int index);

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    // Activation wakes and enables the components of the newly active part; deactivation disables
    // them and stops their routines.
    void SetActive(bool active);

    // Marked to survive scene loads (itself or through an ancestor).
    bool IsPersistent() const;
    void SetPersistent(bool persistent) { persistent_ = persistent; }
    // True from Destroy until the end of the frame, when it goes away.
    bool IsBeingDestroyed() const { return destroying_; }
    // The scene of its root: "DontDestroyOnLoad" when the root is persistent; none for roots made
    // before any scene loaded. A child moved to the root keeps its scene, except that one leaving a
    // persistent tree joins the scene for new roots.
    Scene GetScene() const;

    // First object active in the hierarchy with the name, depth-first over the roots; nullptr when none.
    static GameObject* Find(std::string_view name);
    // Child by name or by a path of names ("A/B"), inactive ones included; nullptr when none.
    GameObject* FindChild(std::string_view path) const;
    // First descendant with the name, depth-first, inactive ones included; nullptr when none.
    GameObject* FindDescendant(std::string_view name) const;

    // Adds a component; on an active object it wakes and is enabled at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        // A type that keeps Component's own hook is left out of that phase, or is not called for it; one
        // whose override is out of reach from here counts as overriding.
        using Hook = void (Component::*)();
        ComponentHooks hooks;
        hooks.starts = !requires { requires std::is_same_v<decltype(&T::Start), Hook>; };
        hooks.updates = !requires { requires std::is_same_v<decltype(&T::Update), Hook>; };
        hooks.lateUpdates = !requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; };
        hooks.enables = !requires { requires std::is_same_v<decltype(&T::OnEnable), Hook>; };
        hooks.disables = !requires { requires std::is_same_v<decltype(&T::OnDisable), Hook>; };
        hooks.parentChanges = !requires { requires std::is_same_v<decltype(&T::OnTransformParentChanged), Hook>; };
        hooks.childrenChanges = !requires { requires std::is_same_v<decltype(&T::OnTransformChildrenChanged), Hook>; };
        Attach(std::move(component), {&detail::componentTypeKey<T>, hooks});
        return added;
    }
    // A component of exactly the type, else the first derived from it; nullptr when none.
    template <typename T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<Component, T>) {
            for (const auto& component : components_)
                if (component->typeKey_ == &detail::componentTypeKey<T>) return static_cast<T*>(component.get());
        }
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    // GetComponent on this object, then its descendants depth-first, inactive ones included.
    template <typename T>
    T* GetComponentInChildren() const {
        T* found = nullptr;
        VisitHierarchy([&](const GameObject& object) { return (found = object.GetComponent<T>()) != nullptr; });
        return found;
    }
    // Every component of the type (or derived) on this object and its descendants, in hierarchy order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> found;
        ForEachComponentInChildren<T>([&](T& match) { found.push_back(&match); });
        return found;
    }
    // visit(T&) on what GetComponentsInChildren would list, in its order, without collecting it first: visit
    // must not add or remove objects or components.
    template <typename T, typename Visit>
    void ForEachComponentInChildren(Visit&& visit) const {
        VisitHierarchy([&](const GameObject& object) {
            for (const auto& component : object.components_)
                if (T* match = As<T>(*component)) visit(*match);
            return false;
        });
    }
    // GetComponent on this object, then on each ancestor; nullptr when none.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->parent_)
            if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    // The components in the order they were added; valid until a component is added here.
    OwnedView<Component> Components() const { return {components_, components_.size()}; }
    // Changes each time a component is added or removed, so a cache of what the components are knows
    // when to look again.
    std::uint32_t ComponentsVersion() const { return componentsVersion_; }

private:
    friend class SceneGraph;
    friend class detail::ChildList;
    using Owned = std::unique_ptr<GameObject>;

    explicit GameObject(std::string name);
    struct ComponentKind {
        const void* typeKey;
        ComponentHooks hooks;
    };
    void Attach(std::unique_ptr<Component> component, ComponentKind kind);
    // Calls visit on this object and its descendants depth-first until it returns true.
    template <typename Visit>
    bool VisitHierarchy(Visit&& visit) const {
        if (visit(*this)) return true;
        for (const GameObject* child : Children())
            if (child->VisitHierarchy(visit)) return true;
        return false;
    }
    // The component as a T; a final component type is matched by its key alone, as nothing derives from it.
    template <typename T>
    static T* As(Component& component) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return component.typeKey_ == &detail::componentTypeKey<T> ? static_cast<T*>(&component) : nullptr;
        else
            return dynamic_cast<T*>(&component);
    }
    detail::ChildList& Siblings() const;
    const GameObject& Root() const;
    // Find below this object: itself first, then its children depth-first, active ones only.
    GameObject* FindActive(std::string_view name);
    Owned Detach();
    void AttachTo(GameObject* parent, Owned self);
    // Runs the lifecycle of a subtree whose active-in-hierarchy state just changed.
    void PropagateActivation();
    void PropagateDeactivation();
    // Asks for what a propagation over this object reads next: its components, then its children's nodes,
    // their component lists and their components, a stage at a time, so the misses of a cold tree overlap
    // instead of coming one after another. A hint: it changes nothing.
    void PrefetchPropagation() const;
    // OnTransformParentChanged on the components of this object and its descendants.
    void NotifyParentChanged();
    // This object and its ancestors learn that a component at or below them hears parent changes.
    void MarkHearsParentChanges();
    // OnTransformChildrenChanged on the components of this object.
    void NotifyChildrenChanged();
    // Calls visit on each component present when it began; hooks may add more, which it leaves out.
    template <typename Visit>
    void ForEachComponent(Visit&& visit) {
        for (std::size_t i = 0, count = components_.size(); i < count; ++i) visit(*components_[i]);
    }

    std::string name_;
    int instanceId_;
    Scene scene_;  // meaningful on roots only
    // Together, so a walk that moves objects reads one or two cache lines of each (see PrefetchPose).
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    bool destroying_ = false;
    bool activeSelf_ = true;
    bool persistent_ = false;
    // A component that hears parent changes is or was on this object or below it: a reparenting spares the
    // walk over a subtree where none is. Never cleared, so it errs only towards walking.
    bool hearsParentChanges_ = false;
    std::size_t siblingSlot_ = 0;  // kept by the sibling list
    mutable detail::ChildList children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentsVersion_ = 0;
    // Grows whenever any object's active flag or parent changes, so a walk can tell that what it read of the
    // hierarchy's activity still holds.
    static inline std::uint64_t activityChanges_ = 0;
};

}  // namespace engine
