/*
 * Builds and changes the scene tree: objects are created, moved between sibling lists, switched on
 * and off, searched by name and given components. The sibling list owns the object, be it the
 * parent's children_ or SceneGraph's root list, so a move is Detach followed by AttachTo.
 * SetParent and SetActive compare ActiveInHierarchy before and after their change and walk the
 * subtree with PropagateActivation or PropagateDeactivation when it flips.
 */
#include "engine/scene/GameObject.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

int& LastInstanceId() {
    static int last = 0;
    return last;
}

int NextInstanceId() { return ++LastInstanceId(); }

// Every object is gone by the engine's stage; a play after a reset numbers its objects as a fresh process
// does, so what is seeded from an id repeats.
void ResetInstanceIds() { LastInstanceId() = 0; }
ENGINE_REGISTER_STATICS(Engine, &ResetInstanceIds);

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), instanceId_(NextInstanceId()) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Owned object(new GameObject(std::move(name)));
    GameObject& created = *object;
    // Set on roots only; a child's scene is read from its root by GetScene.
    if (!parent) created.scene_ = SceneManager::SceneForNewRoots();
    created.AttachTo(parent, std::move(object));
    return created;
}

GameObject* GameObject::Child(int index) const { return children_.At(index); }

// The answer follows parent_, so Detach must remove the object before it clears parent_, and
// AttachTo must set parent_ before it adds.
detail::ChildList& GameObject::Siblings() const { return parent_ ? parent_->children_ : SceneGraph::RootList(); }

GameObject::Owned GameObject::Detach() {
    Owned self = Siblings().Remove(*this);
    ++activityChanges_;
    // The old parent hears of the change once the object is out of its list and has no parent.
    if (GameObject* parent = std::exchange(parent_, nullptr)) parent->NotifyChildrenChanged();
    return self;
}

void GameObject::AttachTo(GameObject* parent, Owned self) {
    parent_ = parent;
    ++activityChanges_;
    Siblings().Add(std::move(self));
    // The new ancestors have not heard of this subtree's listeners yet.
    if (hearsParentChanges_) MarkHearsParentChanges();
    if (parent) parent->NotifyChildrenChanged();
}

void GameObject::MarkHearsParentChanges() {
    hearsParentChanges_ = true;
    // A marked object has marked ancestors, so the climb can stop at the first one already marked.
    for (GameObject* up = parent_; up && !up->hearsParentChanges_; up = up->parent_) up->hearsParentChanges_ = true;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // A parent at or below this object would close a loop, and the upward walks over parent_ would
    // then never end.
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("[Engine] '" + name_ + "' cannot be parented under itself or a descendant.");
            return;
        }
    }
    // A held pose is a world pose under the old parent.
    transform_.Settle();
    // Activity and world pose both depend on the parent chain, so they are read before Detach
    // breaks it.
    const bool wasActive = ActiveInHierarchy();
    const std::optional<Transform::WorldPose> pose =
        keepWorldPosition ? std::optional(transform_.CaptureWorld()) : std::nullopt;
    if (!parent) {
        // A new root stays in its scene; one taken from a persistent tree is no longer persistent
        // and joins the scene for new roots.
        const GameObject& root = Root();
        scene_ = root.persistent_ ? SceneManager::SceneForNewRoots() : root.scene_;
    }
    AttachTo(parent, Detach());
    // Restored before the propagation below, so components that wake or go to sleep see the final
    // pose.
    if (pose) transform_.RestoreWorld(*pose);
    const bool isActive = ActiveInHierarchy();
    if (wasActive && !isActive) PropagateDeactivation();
    if (!wasActive && isActive) PropagateActivation();
    NotifyParentChanged();
}

void GameObject::NotifyParentChanged() {
    if (!hearsParentChanges_) return;
    ForEachComponent([](Component& component) {
        // The flags were worked out in AddComponent; a type that keeps Component's own hook is
        // skipped here.
        if (component.hooks_.parentChanges) component.OnTransformParentChanged();
    });
    children_.Walk([](GameObject& child) { child.NotifyParentChanged(); });
}

void GameObject::NotifyChildrenChanged() {
    ForEachComponent([](Component& component) {
        if (component.hooks_.childrenChanges) component.OnTransformChildrenChanged();
    });
}

int GameObject::SiblingIndex() const { return Siblings().IndexOf(*this); }

void GameObject::SetSiblingIndex(int index) {
    Siblings().Move(*this, index);
    if (parent_) parent_->NotifyChildrenChanged();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    // Raised before the propagation, so an activation walk already under way further out stops
    // relying on its earlier reading.
    ++activityChanges_;
    const bool isActive = ActiveInHierarchy();
    if (wasActive && !isActive) PropagateDeactivation();
    if (!wasActive && isActive) PropagateActivation();
}

// The hooks may reparent, deactivate or add things; every step re-checks the state, and objects
// are not freed before the destroy queue, so the walks stay valid.
void GameObject::PropagateActivation() {
    // Active when the walk began: until an active flag or a parent changes, it still is.
    const std::uint64_t changes = activityChanges_;
    // The counter spares a climb to the root per component. If it read 7 at the start and a hook
    // switches an ancestor off, it reads 8 and the climb is made; a change elsewhere in the scene
    // merely costs that climb.
    const auto stillActive = [this, changes] { return activityChanges_ == changes || ActiveInHierarchy(); };
    PrefetchPropagation();
    ForEachComponent([&stillActive](Component& component) {
        if (stillActive()) component.Activate();
    });
    children_.Walk([this, &stillActive](GameObject& child) {
        // A hook may have moved the child elsewhere, and a child that is off itself keeps its
        // whole subtree asleep.
        if (child.parent_ == this && child.activeSelf_ && stillActive()) child.PropagateActivation();
    });
}

void GameObject::PropagateDeactivation() {
    PrefetchPropagation();
    ForEachComponent([](Component& component) { component.Deactivate(); });
    children_.Walk([this](GameObject& child) {
        if (child.parent_ == this && child.activeSelf_) child.PropagateDeactivation();
    });
}

void GameObject::PrefetchPropagation() const {
    // Only the base part is asked for, as the size of the derived type is not known here.
    for (const auto& component : components_) Prefetch(*component, sizeof(Component));
    if (children_.Count() == 0) return;
    const OwnedView<GameObject> children = Children();
    // Three passes rather than one: each reads what the pass before it asked for.
    for (const GameObject* child : children) Prefetch(*child);
    for (const GameObject* child : children)
        if (!child->components_.empty())
            Prefetch(*child->components_.data(), child->components_.size() * sizeof(components_[0]));
    for (const GameObject* child : children)
        for (const auto& component : child->components_) Prefetch(*component, sizeof(Component));
}

const GameObject& GameObject::Root() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return *root;
}

Scene GameObject::GetScene() const {
    const GameObject& root = Root();
    // Only the root's own mark counts here, whereas IsPersistent accepts one on any ancestor.
    return root.persistent_ ? SceneManager::DontDestroyOnLoadScene() : root.scene_;
}

bool GameObject::IsPersistent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->persistent_) return true;
    return false;
}

GameObject* GameObject::FindActive(std::string_view name) {
    // An inactive object hides its whole subtree. Find starts at the roots, so testing each
    // object's own flag on the way down amounts to active in the hierarchy.
    if (!activeSelf_) return nullptr;
    if (name_ == name) return this;
    for (GameObject* child : Children())
        if (GameObject* found = child->FindActive(name)) return found;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* root : SceneGraph::Roots())
        if (GameObject* found = root->FindActive(name)) return found;
    return nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    // For "A/B", slash is 1, name is "A" and the recursive call gets "B". Without a slash, find
    // gives npos, substr keeps the whole path and the matching child is the result.
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (GameObject* child : Children()) {
        if (child->name_ != name) continue;
        // The first child with the name decides; a later sibling of the same name is not tried
        // when the rest of the path fails.
        return slash == std::string_view::npos ? child : child->FindChild(path.substr(slash + 1));
    }
    return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (GameObject* child : Children()) {
        if (child->name_ == name) return child;
        if (GameObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, ComponentKind kind) {
    Component& added = *component;
    // Owner, type key and hooks are filled in before Admit and Activate receive the component.
    added.gameObject_ = this;
    added.typeKey_ = kind.typeKey;
    added.hooks_ = kind.hooks;
    SceneGraph::Admit(added);
    // Stored before Activate, so GetComponent already finds it from its own waking hooks. The
    // reference added survives growth of the vector, which moves only the owning pointers.
    components_.push_back(std::move(component));
    ++componentsVersion_;
    if (kind.hooks.parentChanges) MarkHearsParentChanges();
    if (ActiveInHierarchy()) added.Activate();
}

}  // namespace engine
