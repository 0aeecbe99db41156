#include "engine/scene/GameObject.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Owned object(new GameObject(std::move(name)));
    GameObject& created = *object;
    if (!parent) created.scene_ = SceneManager::SceneForNewRoots();
    created.AttachTo(parent, std::move(object));
    return created;
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> children;
    for (const auto& child : children_) children.push_back(child.get());
    return children;
}

std::vector<GameObject::Owned>& GameObject::Siblings() const {
    return parent_ ? parent_->children_ : SceneGraph::RootList();
}

GameObject::Owned GameObject::Detach() {
    auto& siblings = Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const Owned& o) { return o.get() == this; });
    Owned self = std::move(*it);
    siblings.erase(it);
    if (GameObject* parent = std::exchange(parent_, nullptr)) parent->NotifyChildrenChanged();
    return self;
}

void GameObject::AttachTo(GameObject* parent, Owned self) {
    parent_ = parent;
    Siblings().push_back(std::move(self));
    if (parent) parent->NotifyChildrenChanged();
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("[Engine] '" + name_ + "' cannot be parented under itself or a descendant.");
            return;
        }
    }
    const Transform::WorldPose pose = transform_.CaptureWorld();
    const bool wasActive = ActiveInHierarchy();
    if (!parent) {
        // A new root stays in its scene; one taken from a persistent tree is no longer persistent
        // and joins the scene for new roots.
        const GameObject& root = Root();
        scene_ = root.persistent_ ? SceneManager::SceneForNewRoots() : root.scene_;
    }
    AttachTo(parent, Detach());
    if (keepWorldPosition) transform_.RestoreWorld(pose);
    const bool isActive = ActiveInHierarchy();
    if (wasActive && !isActive) PropagateDeactivation();
    if (!wasActive && isActive) PropagateActivation();
    NotifyParentChanged();
}

void GameObject::NotifyParentChanged() {
    for (Component* component : Components()) component->OnTransformParentChanged();
    for (GameObject* child : Children()) child->NotifyParentChanged();
}

void GameObject::NotifyChildrenChanged() {
    for (Component* component : Components()) component->OnTransformChildrenChanged();
}

int GameObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    Owned self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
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
    const bool isActive = ActiveInHierarchy();
    if (wasActive && !isActive) PropagateDeactivation();
    if (!wasActive && isActive) PropagateActivation();
}

// The hooks may reparent, deactivate or add things; every step re-checks the state, and objects
// are not freed before the destroy queue, so the snapshots stay valid.
void GameObject::PropagateActivation() {
    for (Component* component : Components())
        if (ActiveInHierarchy() && component->gameObject_ == this) component->Activate();
    for (GameObject* child : Children())
        if (child->parent_ == this && child->ActiveInHierarchy()) child->PropagateActivation();
}

void GameObject::PropagateDeactivation() {
    for (Component* component : Components())
        if (component->gameObject_ == this) component->Deactivate();
    for (GameObject* child : Children())
        if (child->parent_ == this && child->activeSelf_) child->PropagateDeactivation();
}

const GameObject& GameObject::Root() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return *root;
}

Scene GameObject::GetScene() const {
    const GameObject& root = Root();
    return root.persistent_ ? SceneManager::DontDestroyOnLoadScene() : root.scene_;
}

bool GameObject::IsPersistent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->persistent_) return true;
    return false;
}

GameObject* GameObject::FindActive(std::string_view name) {
    if (!activeSelf_) return nullptr;
    if (name_ == name) return this;
    for (const auto& child : children_)
        if (GameObject* found = child->FindActive(name)) return found;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& root : SceneGraph::RootList())
        if (GameObject* found = root->FindActive(name)) return found;
    return nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ != name) continue;
        return slash == std::string_view::npos ? child.get() : child->FindChild(path.substr(slash + 1));
    }
    return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (GameObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> components;
    for (const auto& component : components_) components.push_back(component.get());
    return components;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    if (ActiveInHierarchy()) added.Activate();
}

bool GameObject::VisitHierarchy(const std::function<bool(const GameObject&)>& visit) const {
    if (visit(*this)) return true;
    for (const auto& child : children_)
        if (child->VisitHierarchy(visit)) return true;
    return false;
}

}  // namespace engine
