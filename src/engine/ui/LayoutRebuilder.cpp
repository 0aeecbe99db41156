#include "engine/ui/LayoutRebuilder.h"

#include <span>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutProtocol.h"
#include "engine/ui/LayoutRoles.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Participants {
    std::vector<ILayoutElement*> elements;        // hierarchy order
    std::vector<ILayoutController*> controllers;  // hierarchy order
    std::vector<LayoutRole> scratch;              // the roles of an object without a rect
};

struct State {
    std::vector<Ref<RectTransform>> marked;  // each root once; cleared, not freed, so a quiet frame allocates nothing
    Participants lists;  // reused by every layout run, so a rebuild allocates only when a layout grew
    bool running = false;
};

State& S() {
    static State state;
    return state;
}

// The roles of the object's components: kept by its rect, else found now into the scratch list.
std::span<const LayoutRole> RolesOf(const GameObject& object, std::vector<LayoutRole>& scratch) {
    if (const auto* rect = object.GetComponent<RectTransform>()) return rect->LayoutRolesOfObject();
    LayoutRoles::Scan(object, scratch);
    return scratch;
}

// The object is active in the hierarchy.
void CollectActive(const GameObject& object, Participants& into) {
    // On one object, controllers of its own size go before those of its children.
    auto selfEnd = static_cast<std::ptrdiff_t>(into.controllers.size());
    for (const LayoutRole& role : RolesOf(object, into.scratch)) {
        if (!role.component->IsActiveAndEnabled()) continue;
        if (role.element) into.elements.push_back(role.element);
        if (role.sizesItself)
            into.controllers.insert(into.controllers.begin() + selfEnd++, role.controller);
        else if (role.controller)
            into.controllers.push_back(role.controller);
    }
    for (const GameObject* child : object.Children())
        if (child->ActiveSelf()) CollectActive(*child, into);
}

void Collect(const GameObject& root, Participants& into) {
    if (root.ActiveInHierarchy()) CollectActive(root, into);
}

// Collects with fill, then runs the protocol over what it found.
template <typename Fill>
void Lay(Fill fill) {
    State& s = S();
    const bool inner = s.running;
    Participants own;  // a layout run from inside another must not reuse the lists that one walks
    Participants& p = inner ? own : s.lists;
    p.elements.clear();
    p.controllers.clear();
    fill(p);
    s.running = true;
    for (auto it = p.elements.rbegin(); it != p.elements.rend(); ++it) (*it)->CalculateLayoutInputHorizontal();
    for (ILayoutController* controller : p.controllers) controller->SetLayoutHorizontal();
    for (auto it = p.elements.rbegin(); it != p.elements.rend(); ++it) (*it)->CalculateLayoutInputVertical();
    for (ILayoutController* controller : p.controllers) controller->SetLayoutVertical();
    s.running = inner;
}

void Rebuild(const GameObject& root) {
    Lay([&](Participants& p) { Collect(root, p); });
}

// Whether an active, enabled component on the object plays the part the member names.
template <typename Part>
bool HasEnabled(const GameObject& object, Part LayoutRole::*part) {
    std::vector<LayoutRole> scratch;  // stays empty, so free, for an object with a rect
    for (const LayoutRole& role : RolesOf(object, scratch))
        if (role.*part && role.component->IsActiveAndEnabled()) return true;
    return false;
}

}  // namespace

void LayoutRebuilder::ClearMarks() {
    State& s = S();
    for (const Ref<RectTransform>& rect : s.marked)
        if (RectTransform* root = rect.Get()) root->layoutMarked_ = false;
    s.marked.clear();
}

void LayoutRebuilder::RebuildAll() {
    Lay([](Participants& p) {
        for (GameObject* root : SceneGraph::Roots()) Collect(*root, p);
    });
    ClearMarks();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root.GetGameObject()); }

void LayoutRebuilder::MarkLayoutForRebuild(const GameObject& object) {
    State& s = S();
    if (s.running) return;
    const GameObject* root = &object;
    while (root->Parent() && HasEnabled(*root->Parent(), &LayoutRole::group)) root = root->Parent();
    if (root == &object && !HasEnabled(object, &LayoutRole::controller)) return;
    RectTransform* rect = root->GetComponent<RectTransform>();
    if (!rect || rect->layoutMarked_) return;
    rect->layoutMarked_ = true;
    s.marked.emplace_back(rect);
}

void LayoutRebuilder::RebuildMarked() {
    State& s = S();
    // By index: a layout may run code that forces a full update, which empties the queue.
    for (std::size_t i = 0; i < s.marked.size(); ++i) {
        RectTransform* root = s.marked[i].Get();
        if (!root) continue;
        root->layoutMarked_ = false;
        if (root->IsActiveAndEnabled()) Rebuild(root->GetGameObject());
    }
    s.marked.clear();
}

void LayoutRebuilder::ResetStatics() {
    ClearMarks();
    S().running = false;
}

ENGINE_REGISTER_STATICS(Engine, &LayoutRebuilder::ResetStatics);

}  // namespace engine
