/*
 * Lays children out in a line along one axis and fits each one across the other, reusing earlier
 * results where children have not changed. The calculation passes read child sizes into kept_ and
 * report totals; the placement passes share out the group's size from these and set positions and
 * sizes. kept_ runs parallel to the child list and holds what each child last asked for and was
 * given, marked_ lists changed children, and relistedFrom_ is where the list itself first differs.
 * Vertical placement has to come last, because it clears relistedFrom_, which the earlier passes
 * still read.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>
#include <cstdint>

#include "engine/ui/JsonFields.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {
namespace {

// The two-element arrays here are indexed by this: 0 for width, 1 for height.
int Index(RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? 0 : 1; }

float Along(Vector2 v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }

}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child, Axis axis) const {
    LayoutSizes sizes;
    if (controlSize_[Index(axis)]) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        // An uncontrolled child asks for exactly the size it has, as both minimum and preferred.
        const float own = Along(child.SizeDelta(), axis);
        sizes = {own, own, 0};
    }
    // Raises the flexible share to at least 1, so the child takes part in sharing out spare room;
    // a larger share of its own is kept.
    if (forceExpand_[Index(axis)]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    if (CollectChildren()) {
        const std::vector<RectTransform*>& children = RectChildren();
        // A change in length alone counts from the shorter length: when A, B, C becomes A, B, no
        // entry differs, yet the list has changed from index 2.
        std::size_t from = children.size() != kept_.size() ? std::min(children.size(), kept_.size()) : kNone;
        kept_.resize(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (kept_[i].child == children[i]) continue;
            // A different child at this index starts with a fresh entry, so nothing read or placed
            // for the former one is reused. Taking B out of A, B, C, D resets the entries from
            // index 1 on.
            kept_[i] = {.child = children[i]};
            from = std::min(from, i);
        }
        // The lower index wins, so a relisting that has not been through a vertical placement yet
        // is not lost when the list changes again.
        relistedFrom_ = std::min(relistedFrom_, from);
    }
    CalculateAlongAxis(Axis::Horizontal);
}

void HorizontalOrVerticalLayoutGroup::MarkChanged() {
    // Undoes the former marks alone instead of walking every entry; the bound matters because the
    // list may have become shorter since.
    for (const std::size_t index : marked_)
        if (index < kept_.size()) kept_[index].changed = false;
    marked_.clear();
    firstMarked_ = kNone;
    const std::vector<RectTransform*>& children = RectChildren();
    ForEachChangedChild([&](const RectTransform& child) {
        const auto at = std::find(children.begin(), children.end(), &child);
        // A reported child that is not in the layout list has no entry to mark.
        if (at == children.end()) return;
        const auto index = static_cast<std::size_t>(at - children.begin());
        kept_[index].changed = true;
        marked_.push_back(index);
        firstMarked_ = std::min(firstMarked_, index);
    });
}

template <typename Visit>
void HorizontalOrVerticalLayoutGroup::ForEachUnsettled(bool everyChild, Visit visit) const {
    // Marked children before the relisted part are visited first, then everything from there on,
    // so no index in that part comes up twice: with 5 children, relisted from 3 and marks at 1 and
    // 4, the visits are 1, 3, 4.
    const std::size_t relisted = everyChild ? 0 : std::min(relistedFrom_, kept_.size());
    if (!everyChild)
        for (const std::size_t index : marked_)
            if (index < relisted) visit(index);
    for (std::size_t i = relisted; i < kept_.size(); ++i) visit(i);
}

bool HorizontalOrVerticalLayoutGroup::ReadSizes(Axis axis, bool everyChild) {
    const int a = Index(axis);
    // A child leaving changes the totals though no child's sizes do.
    bool changed = everyChild || relistedFrom_ != kNone;
    ForEachUnsettled(everyChild, [&](std::size_t index) {
        Kept& kept = kept_[index];
        const LayoutSizes sizes = SizesOf(*kept.child, axis);
        // The new sizes are stored either way; the flag just tells the caller whether the totals
        // must be summed again. A marked child whose sizes come out equal does not set it.
        changed = changed || !kept.read[a] || !(sizes == kept.sizes[a]);
        kept.sizes[a] = sizes;
        kept.read[a] = true;
    });
    return changed;
}

void HorizontalOrVerticalLayoutGroup::Place(const Rect& area, std::size_t index, Axis axis, float position, float size,
                                            bool everyChild) {
    Kept& kept = kept_[index];
    const int a = Index(axis);
    // Skips the child if it would get the same numbers again. A marked child is set even then,
    // since it may no longer be where it was put.
    if (!everyChild && kept.placed[a] && kept.position[a] == position && kept.size[a] == size && !kept.changed) return;
    SetChildAlongAxis(*RectChildren()[index], area, axis, position, size);
    kept.position[a] = position;
    kept.size[a] = size;
    kept.placed[a] = true;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(Axis axis) {
    const bool everyChild = OwnLayoutChanged();
    // With every child visited the marks are not consulted, so they are gathered just for a
    // partial pass.
    if (!everyChild) MarkChanged();
    if (!ReadSizes(axis, everyChild)) return;  // the totals stand
    const int a = Index(axis);
    const float padding = axis == Axis::Horizontal ? Padding().Horizontal() : Padding().Vertical();
    // True for the axis across the stack, such as the height of a row: there the largest child
    // decides, not the sum.
    if (vertical_ != (axis == Axis::Vertical)) {
        float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
        for (const Kept& kept : kept_) {
            const LayoutSizes& sizes = kept.sizes[a];
            totalMin = std::max(sizes.min + padding, totalMin);
            totalPreferred = std::max(sizes.preferred + padding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        }
        SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
        return;
    }
    // The running totals up to the first changed child stand; the sums go on from there in the same order,
    // so they come out as a sum over every child does.
    const std::size_t from = everyChild ? 0 : FirstUnsettled();
    // totalsAfter holds the sums up to and including that child, with padding and a trailing gap,
    // so adding can resume right behind it.
    LayoutSizes totals = from > 0 ? kept_[from - 1].totalsAfter : LayoutSizes{padding, padding, 0};
    for (std::size_t i = from; i < kept_.size(); ++i) {
        const LayoutSizes& sizes = kept_[i].sizes[a];
        totals.min += sizes.min + spacing_;
        totals.preferred += sizes.preferred + spacing_;
        totals.flexible += sizes.flexible;
        kept_[i].totalsAfter = totals;
    }
    // Takes off the gap after the last child: padding 20, minimums 50 and 30 and spacing 10 add up
    // to 120, less 10 is 110. With no children no gap was added.
    if (!kept_.empty()) {
        totals.min -= spacing_;
        totals.preferred -= spacing_;
    }
    SetLayoutInputForAxis(totals.min, std::max(totals.min, totals.preferred), totals.flexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis) {
    Rect area = OwnRect().GetRect();
    const std::uint64_t resizes = RectTransform::HandledResizes();
    const float size = Along(area.Size(), axis);
    const bool control = controlSize_[Index(axis)];
    const float alignment = AlignmentOnAxis(axis);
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
    if (vertical_ != (axis == Axis::Vertical)) {
        // Across the stack a child's room depends on its own sizes alone.
        const float inner = size - padding;
        ForEachUnsettled(everyChild, [&](std::size_t index) {
            const LayoutSizes& sizes = kept_[index].sizes[Index(axis)];
            // The child gets the inner size, held between its minimum and its preferred size, or
            // the group's full size if flexible: in a height of 100 with padding 10, a child with
            // minimum 20 and preferred 40 gets 40, a flexible one 90. The inner max keeps the
            // upper bound from falling below the lower, which std::clamp requires.
            const float space =
                std::clamp(inner, sizes.min, std::max(sizes.min, sizes.flexible > 0 ? size : sizes.preferred));
            place(index, StartOffset(axis, space, size), space);
        });
    } else {
        const float totalMin = axis == Axis::Horizontal ? MinWidth() : MinHeight();
        const float totalPreferred = axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight();
        const float totalFlexible = axis == Axis::Horizontal ? FlexibleWidth() : FlexibleHeight();
        Sharing sharing{.start = axis == Axis::Horizontal ? Padding().left : Padding().top};
        // Spare room beyond the preferred total goes to flexible children by share: size 300,
        // preferred 200 and a flexible total of 2 give 50 per unit. With no flexible child, the
        // whole block is aligned instead.
        const float surplus = size - totalPreferred;
        if (surplus > 0) {
            if (totalFlexible == 0)
                sharing.start = StartOffset(axis, totalPreferred - padding, size);
            else if (totalFlexible > 0)
                sharing.flexibleMultiplier = surplus / totalFlexible;
        }
        // How far the children grow from minimum to preferred: size 150 between totals of 100 and
        // 200 gives 0.5, so a child with minimum 40 and preferred 80 gets 60. Equal totals are
        // left out, as they would divide by zero.
        if (totalMin != totalPreferred)
            sharing.minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
        // Shared out as before, the children up to the first changed one keep their room; the positions go on
        // from there in the same order, so they come out as a placement of every child does.
        const std::size_t from = !everyChild && shared_ && sharing == sharing_ ? FirstUnsettled() : 0;
        sharing_ = sharing;
        shared_ = true;
        float position = from > 0 ? kept_[from - 1].next : sharing.start;
        for (std::size_t i = from; i < kept_.size(); ++i) {
            const LayoutSizes& sizes = kept_[i].sizes[Index(axis)];
            const float childSize = sizes.min + (sizes.preferred - sizes.min) * sharing.minToPreferred +
                                    sizes.flexible * sharing.flexibleMultiplier;
            place(i, position, childSize);
            position += childSize + spacing_;
            // Where the following child starts, kept so that a later pass can resume behind this
            // one.
            kept_[i].next = position;
        }
    }
    // Cleared no earlier, because both calculation passes and the horizontal placement use it to
    // find the relisted children.
    if (axis == Axis::Vertical) relistedFrom_ = kNone;  // the last pass: every child listed anew is placed
}

void HorizontalOrVerticalLayoutGroup::SetFields(const nlohmann::json& fields) {
    // Index 0 of the paired settings is width and 1 is height, as in Index.
    SetGroupFields(fields);
    ui_fields::Read(fields, "spacing", spacing_);
    ui_fields::Read(fields, "childControlWidth", controlSize_[0]);
    ui_fields::Read(fields, "childControlHeight", controlSize_[1]);
    ui_fields::Read(fields, "childForceExpandWidth", forceExpand_[0]);
    ui_fields::Read(fields, "childForceExpandHeight", forceExpand_[1]);
}

}  // namespace engine
