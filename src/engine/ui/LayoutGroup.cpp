/*
 * Keeps the list of children a group lays out and works out where their block starts inside the
 * padding. The horizontal input pass refreshes that list, which derived groups read through
 * RectChildren; the sizes they report land in totals_, from where the getters pass them to the
 * layout around the group.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {
namespace {

int Index(RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? 0 : 1; }

}  // namespace

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

bool LayoutGroup::CollectChildren() {
    // The old list stands until the group's own rect changes or a flagged child joins or leaves,
    // so a pass that only resizes children does not look at every child.
    if (collected_ && !OwnLayoutChanged() && !ChildTakenInOrOut()) return false;
    collected_ = true;
    rectChildren_.clear();
    for (GameObject* child : GetGameObject().Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (rect && !LayoutUtility::IgnoresLayout(*rect)) rectChildren_.push_back(rect);
    }
    return true;
}

bool LayoutGroup::ChildTakenInOrOut() const {
    const GameObject& own = GetGameObject();
    for (const Ref<RectTransform>& listed : OwnRect().flaggedChildren_) {
        const RectTransform* child = listed.Get();
        // A child destroyed or moved to another parent may still be in rectChildren_ as a raw
        // pointer, so the list is rebuilt without looking further.
        if (!child || child->GetGameObject().Parent() != &own) return true;
        const bool laidOut = child->GetGameObject().ActiveInHierarchy() && !LayoutUtility::IgnoresLayout(*child);
        if (laidOut != (std::find(rectChildren_.begin(), rectChildren_.end(), child) != rectChildren_.end()))
            return true;
    }
    return false;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, Axis axis) {
    totals_[Index(axis)] = {min, preferred, flexible};
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
    const int anchor = static_cast<int>(childAlignment_);
    // TextAnchor runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1 across
    // and 5 / 3 = 1 gives 0.5 down.
    return axis == Axis::Horizontal ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::StartOffset(Axis axis, float requiredSpaceWithoutPadding) const {
    const Vector2 size = OwnRect().GetRect().Size();
    return StartOffset(axis, requiredSpaceWithoutPadding, axis == Axis::Horizontal ? size.x : size.y);
}

float LayoutGroup::StartOffset(Axis axis, float requiredSpaceWithoutPadding, float ownSize) const {
    const bool horizontal = axis == Axis::Horizontal;
    const float required = requiredSpaceWithoutPadding + (horizontal ? padding_.Horizontal() : padding_.Vertical());
    // With an own size of 200, padding of 10 on both sides and a block of 100, the surplus is 80,
    // and a centred block starts at 10 + 40 = 50. A block that does not fit makes the surplus
    // negative, which moves a centred or end-aligned one back past the start padding.
    const float surplus = ownSize - required;
    return (horizontal ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetGroupFields(const nlohmann::json& fields) {
    ui_fields::Read(fields, "padding", padding_);
    // The index of a name is cast to TextAnchor, so both lists must keep the same order. A missing
    // or unknown name matches nothing and leaves the alignment as it was.
    static constexpr std::array<std::string_view, 9> anchors{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
    std::string alignment;
    ui_fields::Read(fields, "childAlignment", alignment);
    for (std::size_t i = 0; i < anchors.size(); ++i)
        if (alignment == anchors[i]) childAlignment_ = static_cast<TextAnchor>(i);
    SetDirty();
}

}  // namespace engine
