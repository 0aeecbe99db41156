/*
 * Derives a grid's cell size, spacing and padding from stored reference values and hands them to
 * the base grid, which does the actual placing. Each of the four layout overrides, and enabling,
 * first runs ApplyResponsiveValues, so a value set directly on the base grid lasts only until the
 * next pass unless its scale flag is off. The scale comes from CurrentResolution and, when fitting
 * is on, is capped by FitScale, which measures the space through AvailableSize. The vertical input
 * is worked out here from the active children instead of by the base class.
 */
#include "ui/layout/ResponsiveGridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {

void ResponsiveGridLayoutGroup::OnEnable() {
    GridLayoutGroup::OnEnable();
    ApplyResponsiveValues();
}

void ResponsiveGridLayoutGroup::ApplyResponsiveValues() {
    // Fitting assumes fitColumns_ columns, so the grid is pinned to that count;
    // PreferredGridHeight later reads the same count back.
    if (fitWithinRect_) {
        SetConstraint(Constraint::FixedColumnCount);
        SetConstraintCount(std::max(fitColumns_, 1));
    }
    const engine::Vector2 resolution = CurrentResolution();
    const float sx = resolution.x / std::max(referenceResolution_.x, 1.0f);
    const float sy = resolution.y / std::max(referenceResolution_.y, 1.0f);
    // The smaller ratio wins, so the scaled grid outgrows neither axis: a 1080 x 2400 screen
    // against 1080 x 1920 gives 1 and 1.25, hence 1. Without fitting the result may exceed 1; with
    // it, FitScale caps it at 1. Only the uniform mode uses s; otherwise each axis takes its own
    // ratio.
    float s = uniformScale_ ? std::min(sx, sy) : 1;
    if (fitWithinRect_) s = std::min(s, FitScale());
    const engine::Vector2 k = uniformScale_ ? engine::Vector2{s, s} : engine::Vector2{sx, sy};
    if (scaleCellSize_) SetCellSize({k.x * referenceCellSize_.x, k.y * referenceCellSize_.y});
    if (scaleSpacing_) SetSpacing({k.x * referenceSpacing_.x, k.y * referenceSpacing_.y});
    if (scalePadding_) {
        // Halves go to the even neighbour.
        SetPadding({.left = std::nearbyint(k.x * referencePadding_.left),
                    .right = std::nearbyint(k.x * referencePadding_.right),
                    .top = std::nearbyint(k.y * referencePadding_.top),
                    .bottom = std::nearbyint(k.y * referencePadding_.bottom)});
    }
}

engine::Vector2 ResponsiveGridLayoutGroup::CurrentResolution() const {
    // Both sides must be positive for a source to count. The last fallback, the reference itself,
    // gives a ratio of 1 for reference sides of at least 1.
    if (engine::Screen::Width() > 0 && engine::Screen::Height() > 0)
        return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    if (const engine::Canvas* canvas = engine::Canvas::Enclosing(GetGameObject()))
        if (const auto* rect = canvas->GetGameObject().GetComponent<engine::RectTransform>()) {
            const engine::Rect area = rect->GetRect();
            if (area.width > 0 && area.height > 0) return area.Size();
        }
    return referenceResolution_;
}

engine::Vector2 ResponsiveGridLayoutGroup::AvailableSize() const {
    // One positive side is enough to stop the climb, so the other may still be zero; FitScale
    // therefore tests each axis separately.
    for (const engine::GameObject* object = &GetGameObject(); object; object = object->Parent())
        if (const auto* rect = object->GetComponent<engine::RectTransform>()) {
            const engine::Rect area = rect->GetRect();
            if (area.width > 0 || area.height > 0) return area.Size();
        }
    return {};
}

float ResponsiveGridLayoutGroup::FitScale() const {
    if (!GetGameObject().GetComponent<engine::RectTransform>()) return 1;
    const engine::Vector2 available = AvailableSize();
    // With no measured space there is nothing to fit into, so the reference size stands rather
    // than collapsing to zero.
    if (available.x <= 0 && available.y <= 0) return 1;
    const int columns = std::max(fitColumns_, 1);
    const int rows = std::max(fitRows_, 1);
    // Gaps lie only between columns, hence columns - 1. The defaults give 218 * 4 + 35 * 3 = 977
    // wide and 154 * 3 + 30 * 2 = 522 high; in an 800 x 400 area the ratios are about 0.819 and
    // 0.766, and the smaller is returned.
    const float width = referenceCellSize_.x * columns + referenceSpacing_.x * (columns - 1) + referencePadding_.left +
                        referencePadding_.right;
    float scale = available.x > 0 && width > 0 && available.x / width <= 1 ? available.x / width : 1;
    if (available.y > 0 && fitHeight_) {
        const float height = referenceCellSize_.y * rows + referenceSpacing_.y * (rows - 1) + referencePadding_.top +
                             referencePadding_.bottom;
        if (height > 0) scale = std::min(scale, available.y / height);
    }
    return std::min(scale, 1.0f);
}

float ResponsiveGridLayoutGroup::PreferredGridHeight() const {
    const int columns = GetConstraint() == Constraint::FixedColumnCount ? ConstraintCount() : fitColumns_;
    int count = 0;
    for (const engine::GameObject* child : GetGameObject().Children())
        if (child->ActiveInHierarchy()) ++count;
    const int perRow = std::max(columns, 1);
    // Rounds up to whole rows: 9 children at 4 per row give (9 + 3) / 4 = 3. An empty grid still
    // takes the height of one row.
    const int rows = std::max(1, (count + perRow - 1) / perRow);
    const float height = CellSize().y * rows + Padding().Vertical() + Spacing().y * (rows - 1);
    return std::max(height, 0.0f);
}

void ResponsiveGridLayoutGroup::CalculateLayoutInputHorizontal() {
    ApplyResponsiveValues();
    GridLayoutGroup::CalculateLayoutInputHorizontal();
}

void ResponsiveGridLayoutGroup::CalculateLayoutInputVertical() {
    ApplyResponsiveValues();
    const float height = PreferredGridHeight();
    // The same height is passed twice, so the rows that the children fill are both the first and
    // the second value. It must follow ApplyResponsiveValues, because the height is built from the
    // scaled cell size, spacing and padding.
    SetLayoutInputForAxis(height, height, -1, Axis::Vertical);
}

void ResponsiveGridLayoutGroup::SetLayoutHorizontal() {
    ApplyResponsiveValues();
    GridLayoutGroup::SetLayoutHorizontal();
}

void ResponsiveGridLayoutGroup::SetLayoutVertical() {
    ApplyResponsiveValues();
    GridLayoutGroup::SetLayoutVertical();
}

void ResponsiveGridLayoutGroup::SetFields(const nlohmann::json& fields) {
    // Only stores the values; they reach the grid the next time ApplyResponsiveValues runs.
    GridLayoutGroup::SetFields(fields);
    engine::ui_fields::Read(fields, "referenceResolution", referenceResolution_);
    engine::ui_fields::Read(fields, "scaleCellSize", scaleCellSize_);
    engine::ui_fields::Read(fields, "scaleSpacing", scaleSpacing_);
    engine::ui_fields::Read(fields, "scalePadding", scalePadding_);
    engine::ui_fields::Read(fields, "uniformScale", uniformScale_);
    engine::ui_fields::Read(fields, "fitWithinRect", fitWithinRect_);
    engine::ui_fields::Read(fields, "fitHeight", fitHeight_);
    engine::ui_fields::Read(fields, "fitColumns", fitColumns_);
    engine::ui_fields::Read(fields, "fitRows", fitRows_);
    engine::ui_fields::Read(fields, "referenceCellSize", referenceCellSize_);
    engine::ui_fields::Read(fields, "referenceSpacing", referenceSpacing_);
    engine::ui_fields::Read(fields, "referencePadding", referencePadding_);
}

ENGINE_REGISTER_COMPONENT(ResponsiveGridLayoutGroup, "ResponsiveGridLayoutGroup");

}  // namespace quorbit
