#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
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

struct State {
    std::vector<Ref<RectTransform>> marked;  // each root once; cleared, not freed, so a quiet frame allocates nothing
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

// Whether an active, enabled component on the object plays the part the member names.
template <typename Part>
bool HasEnabled(const GameObject& object, Part LayoutRole::*part) {
    std::vector<LayoutRole> scratch;  // stays empty, so free, for an object with a rect
    for (const LayoutRole& role : RolesOf(object, scratch))
        if (role.*part && role.component->IsActiveAndEnabled()) return true;
    return false;
}

}  // namespace

// A walk lays out the part of a subtree that changed: it goes into a child whose rect, or a rect below it,
// changed, and into every active child below a changed rect, which it marks changed so that its groups
// place every child. Rects that a layout resizes mark themselves, so the walk goes into them too. Below an
// unchanged rect it finds the changed children in the list its rect keeps, not by looking at every child.
class LayoutWalk {
public:
    explicit LayoutWalk(bool everything) : everything_(everything) {}

    void Lay(const GameObject& root) const {
        Calculate(root, RectTransform::Axis::Horizontal, everything_);
        Place(root, RectTransform::Axis::Horizontal, everything_);
        Calculate(root, RectTransform::Axis::Vertical, everything_);
        Place(root, RectTransform::Axis::Vertical, everything_);
    }

    // Clears the marks of the rects the walk went into.
    void Clear(const GameObject& object) const { Clear(object, everything_); }

private:
    // Whether everything below the object is laid out again; marks its rect changed when so.
    static bool Enter(const GameObject& object, bool everything) {
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect) return everything;
        if (everything) rect->layoutChanged_ = true;
        return rect->layoutChanged_;
    }
    static bool Reaches(const GameObject& child, bool everything) {
        if (!child.ActiveSelf()) return false;
        if (everything) return true;
        const auto* rect = child.GetComponent<RectTransform>();
        return rect && (rect->layoutChanged_ || rect->layoutBelowChanged_);
    }

    // Drops the listed rects that are gone or now under another parent and puts the rest in sibling order.
    static void Order(const GameObject& object, std::vector<Ref<RectTransform>>& flagged) {
        std::erase_if(flagged, [&](const Ref<RectTransform>& listed) {
            const RectTransform* rect = listed.Get();
            return !rect || rect->GetGameObject().Parent() != &object;
        });
        if (flagged.size() < 2) return;
        // Each index is read once rather than at every comparison: the rects lie apart in memory, and a layout
        // that resizes its children lists every one of them.
        struct Keyed {
            int index;
            Ref<RectTransform> rect;
        };
        static std::vector<Keyed> keyed;  // kept between calls, so a steady stream of changes allocates nothing
        keyed.clear();
        for (const Ref<RectTransform>& listed : flagged)
            keyed.push_back({listed.Get()->GetGameObject().SiblingIndex(), listed});
        const auto before = [](const Keyed& a, const Keyed& b) { return a.index < b.index; };
        if (!std::is_sorted(keyed.begin(), keyed.end(), before)) std::sort(keyed.begin(), keyed.end(), before);
        flagged.clear();
        for (const Keyed& each : keyed)
            if (flagged.empty() || flagged.back().Get() != each.rect.Get()) flagged.push_back(each.rect);
    }

    // Calls visit on each child the walk goes into, in sibling order or backwards: every active child when
    // everything below the object is laid out, else the changed ones its rect listed.
    template <typename Visit>
    static void ForEachReached(const GameObject& object, bool below, bool backwards, Visit visit) {
        if (below) {
            const int count = object.ChildCount();
            for (int n = 0; n < count; ++n) {
                const GameObject& child = *object.Child(backwards ? count - 1 - n : n);
                if (child.ActiveSelf()) visit(child);
            }
            return;
        }
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect) return;
        std::vector<Ref<RectTransform>>& flagged = rect->flaggedChildren_;
        Order(object, flagged);
        // By index and checked again: a layout may list more children on the way.
        const std::size_t count = flagged.size();
        for (std::size_t n = 0; n < count && n < flagged.size(); ++n) {
            const RectTransform* listed = flagged[backwards ? count - 1 - n : n].Get();
            if (listed && Reaches(listed->GetGameObject(), false)) visit(listed->GetGameObject());
        }
    }

    // Children before parents, the later siblings and components first.
    static void Calculate(const GameObject& object, RectTransform::Axis axis, bool everything) {
        const bool below = Enter(object, everything);
        ForEachReached(object, below, true, [&](const GameObject& child) { Calculate(child, axis, below); });
        std::vector<LayoutRole> scratch;
        const std::span<const LayoutRole> roles = RolesOf(object, scratch);
        for (auto it = roles.rbegin(); it != roles.rend(); ++it) {
            if (!it->element || !it->component->IsActiveAndEnabled()) continue;
            if (axis == RectTransform::Axis::Horizontal)
                it->element->CalculateLayoutInputHorizontal();
            else
                it->element->CalculateLayoutInputVertical();
        }
    }

    // Parents before children; on one object, the controllers of its own size first.
    static void Place(const GameObject& object, RectTransform::Axis axis, bool everything) {
        const bool below = Enter(object, everything);
        std::vector<LayoutRole> scratch;
        const std::span<const LayoutRole> roles = RolesOf(object, scratch);
        for (const bool ownSize : {true, false}) {
            for (const LayoutRole& role : roles) {
                if (!role.controller || role.sizesItself != ownSize || !role.component->IsActiveAndEnabled()) continue;
                if (axis == RectTransform::Axis::Horizontal)
                    role.controller->SetLayoutHorizontal();
                else
                    role.controller->SetLayoutVertical();
            }
        }
        ForEachReached(object, below, false, [&](const GameObject& child) { Place(child, axis, below); });
    }

    static void Clear(const GameObject& object, bool everything) {
        bool below = everything;
        auto* rect = object.GetComponent<RectTransform>();
        if (rect) {
            below = below || rect->layoutChanged_;
            rect->layoutChanged_ = false;
            rect->layoutBelowChanged_ = false;
        }
        ForEachReached(object, below, false, [&](const GameObject& child) { Clear(child, below); });
        if (!rect) return;
        for (const Ref<RectTransform>& listed : rect->flaggedChildren_)
            if (RectTransform* child = listed.Get(); child && child->GetGameObject().Parent() == &object)
                child->listed_ = false;
        rect->flaggedChildren_.clear();
    }

    bool everything_;
};

namespace {

// Lays out the changed parts of the roots, or all of them, one root after the other. A layout run from
// inside another leaves the marks for the outer one to clear.
template <typename ForEachRoot>
void Lay(bool everything, ForEachRoot forEachRoot) {
    State& s = S();
    const bool inner = s.running;
    const LayoutWalk walk(everything);
    s.running = true;
    forEachRoot([&](const GameObject& root) {
        if (root.ActiveInHierarchy()) walk.Lay(root);
    });
    if (!inner) forEachRoot([&](const GameObject& root) { walk.Clear(root); });
    s.running = inner;
}

void Rebuild(const GameObject& root, bool everything) {
    Lay(everything, [&](auto visit) { visit(root); });
}

}  // namespace

void LayoutRebuilder::ClearMarks() {
    State& s = S();
    for (const Ref<RectTransform>& rect : s.marked)
        if (RectTransform* root = rect.Get()) root->layoutMarked_ = false;
    s.marked.clear();
}

void LayoutRebuilder::RebuildAll() {
    // A copy: a layout may add roots.
    std::vector<const GameObject*> roots;
    for (const GameObject* root : SceneGraph::Roots()) roots.push_back(root);
    Lay(true, [&](auto visit) {
        for (const GameObject* root : roots) visit(*root);
    });
    ClearMarks();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root.GetGameObject(), true); }

void LayoutRebuilder::MarkLayoutForRebuild(const GameObject& object) {
    State& s = S();
    if (auto* own = object.GetComponent<RectTransform>()) own->FlagLayout(true);
    if (s.running) return;  // the running layout goes into the rect when it lays out that part
    const GameObject* root = &object;
    while (root->Parent() && HasEnabled(*root->Parent(), &LayoutRole::group)) {
        root = root->Parent();
        if (auto* rect = root->GetComponent<RectTransform>()) rect->FlagLayout(false);
    }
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
        if (root->IsActiveAndEnabled()) Rebuild(root->GetGameObject(), false);
    }
    s.marked.clear();
}

void LayoutRebuilder::ResetStatics() {
    ClearMarks();
    S().running = false;
}

ENGINE_REGISTER_STATICS(Engine, &LayoutRebuilder::ResetStatics);

}  // namespace engine
