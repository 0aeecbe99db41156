#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>
#include <cstdint>

#include "engine/ui/JsonFields.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {
namespace {

int Index(RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? 0 : 1; }

float Along(Vector2 v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }

}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child, Axis axis) const {
    LayoutSizes sizes;
    if (controlSize_[Index(axis)]) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        const float own = Along(child.SizeDelta(), axis);
        sizes = {own, own, 0};
    }
    if (forceExpand_[Index(axis)]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    if (CollectChildren()) {
        const std::vector<RectTransform*>& children = RectChildren();
        kept_.resize(children.size());
        for (std::size_t i = 0; i < children.size(); ++i)
            if (kept_[i].child != children[i]) kept_[i] = {.child = children[i]};
    }
    CalculateAlongAxis(Axis::Horizontal);
}

void HorizontalOrVerticalLayoutGroup::MarkChanged() {
    for (const std::size_t index : marked_)
        if (index < kept_.size()) kept_[index].changed = false;
    marked_.clear();
    const std::vector<RectTransform*>& children = RectChildren();
    ForEachChangedChild([&](const RectTransform& child) {
        const auto at = std::find(children.begin(), children.end(), &child);
        if (at == children.end()) return;
        const auto index = static_cast<std::size_t>(at - children.begin());
        kept_[index].changed = true;
        marked_.push_back(index);
    });
}

const LayoutSizes& HorizontalOrVerticalLayoutGroup::KeptSizes(std::size_t index, Axis axis, bool everyChild) {
    Kept& kept = kept_[index];
    const int a = Index(axis);
    if (everyChild || !kept.read[a] || kept.changed) {
        kept.sizes[a] = SizesOf(*kept.child, axis);
        kept.read[a] = true;
    }
    return kept.sizes[a];
}

void HorizontalOrVerticalLayoutGroup::Place(const Rect& area, std::size_t index, Axis axis, float position, float size,
                                            bool everyChild) {
    Kept& kept = kept_[index];
    const int a = Index(axis);
    if (!everyChild && kept.placed[a] && kept.position[a] == position && kept.size[a] == size && !kept.changed) return;
    SetChildAlongAxis(*RectChildren()[index], area, axis, position, size);
    kept.position[a] = position;
    kept.size[a] = size;
    kept.placed[a] = true;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(Axis axis) {
    const float padding = axis == Axis::Horizontal ? Padding().Horizontal() : Padding().Vertical();
    const bool across = vertical_ != (axis == Axis::Vertical);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    const bool everyChild = OwnLayoutChanged();
    if (!everyChild) MarkChanged();
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        const LayoutSizes& sizes = KeptSizes(i, axis, everyChild);
        if (across) {
            totalMin = std::max(sizes.min + padding, totalMin);
            totalPreferred = std::max(sizes.preferred + padding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + spacing_;
            totalPreferred += sizes.preferred + spacing_;
            totalFlexible += sizes.flexible;
        }
    }
    if (!across && !kept_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis) {
    Rect area = OwnRect().GetRect();
    const std::uint64_t resizes = RectTransform::HandledResizes();
    const float size = Along(area.Size(), axis);
    const bool control = controlSize_[Index(axis)];
    const float alignment = AlignmentOnAxis(axis);
    const bool across = vertical_ != (axis == Axis::Vertical);
    const float padding = axis == Axis::Horizontal ? Padding().Horizontal() : Padding().Vertical();
    const bool everyChild = OwnLayoutChanged();
    if (!everyChild) MarkChanged();
    // A child whose size the group does not control keeps its own, aligned in the room it gets.
    auto place = [&](std::size_t index, float position, float room) {
        if (RectTransform::HandledResizes() != resizes) area = OwnRect().GetRect();  // a handler may have resized it
        if (control) {
            Place(area, index, axis, position, room, everyChild);
        } else {
            const float own = Along(kept_[index].child->SizeDelta(), axis);
            Place(area, index, axis, position + (room - own) * alignment, own, everyChild);
        }
    };
    if (across) {
        const float inner = size - padding;
        for (std::size_t i = 0; i < kept_.size(); ++i) {
            const LayoutSizes& sizes = kept_[i].sizes[Index(axis)];
            const float space =
                std::clamp(inner, sizes.min, std::max(sizes.min, sizes.flexible > 0 ? size : sizes.preferred));
            place(i, StartOffset(axis, space, size), space);
        }
        return;
    }
    const float totalMin = axis == Axis::Horizontal ? MinWidth() : MinHeight();
    const float totalPreferred = axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight();
    const float totalFlexible = axis == Axis::Horizontal ? FlexibleWidth() : FlexibleHeight();
    float position = axis == Axis::Horizontal ? Padding().left : Padding().top;
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible == 0)
            position = StartOffset(axis, totalPreferred - padding, size);
        else if (totalFlexible > 0)
            flexibleMultiplier = surplus / totalFlexible;
    }
    const float minToPreferred =
        totalMin != totalPreferred ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f) : 0.0f;
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        const LayoutSizes& sizes = kept_[i].sizes[Index(axis)];
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleMultiplier;
        place(i, position, childSize);
        position += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::SetFields(const nlohmann::json& fields) {
    SetGroupFields(fields);
    ui_fields::Read(fields, "spacing", spacing_);
    ui_fields::Read(fields, "childControlWidth", controlSize_[0]);
    ui_fields::Read(fields, "childControlHeight", controlSize_[1]);
    ui_fields::Read(fields, "childForceExpandWidth", forceExpand_[0]);
    ui_fields::Read(fields, "childForceExpandHeight", forceExpand_[1]);
}

}  // namespace engine
