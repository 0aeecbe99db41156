/*
 * Works out a grid's size and places its children in equal cells. The horizontal pass reports a
 * width from a column count, the vertical pass a height from a row count, and SetLayoutVertical
 * then sets both axes of every child. In flexible mode rows and columns follow from the rect's
 * current width, so that width has to be settled before the two vertical steps run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/JsonFields.h"

namespace engine {
namespace {

// Rounds up, so a part-filled row counts as a whole one: 7 children at 3 per row give 9 / 3 = 3
// rows.
int CeilDiv(int count, int per) { return per <= 0 ? count : (count + per - 1) / per; }

// How many cells of the size fit the length, at least one.
int Fitting(float length, float padding, float cell, float spacing) {
    // A cell and gap that add up to zero or less cannot be divided by, so one column is used.
    if (cell + spacing <= 0) return 1;
    // A row of n cells has n - 1 gaps, so one spacing is added before dividing: length 320 without
    // padding, cells of 100 and gaps of 10 give 330 / 110 = 3. The small extra keeps float error
    // from turning an exact fit into one cell fewer.
    return std::max(1, static_cast<int>(std::floor((length - padding + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::SetConstraintCount(int count) { SetProperty(constraintCount_, std::max(1, count)); }

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        // Aims at a square: 7 children have a root of about 2.65 and so prefer 3 columns, while
        // the minimum stays at 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = Padding().Horizontal();
    // Every column is counted with a gap and the surplus one is taken off: 3 columns of 100 with
    // spacing 10 give 330 - 10 = 320, plus the padding.
    SetLayoutInputForAxis(padding + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          padding + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1,
                          Axis::Horizontal);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount)
        rows = CeilDiv(count, constraintCount_);
    else if (constraint_ == Constraint::FixedRowCount)
        rows = constraintCount_;
    else
        rows = CeilDiv(count, Fitting(OwnRect().GetRect().width, Padding().Horizontal(), cellSize_.x, spacing_.x));
    // The row count is already decided here, so the minimum and preferred heights are the same.
    const float height = Padding().Vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    SetLayoutInputForAxis(height, height, -1, Axis::Vertical);
}

void GridLayoutGroup::SetLayoutVertical() {
    const int count = static_cast<int>(RectChildren().size());
    if (count == 0) return;
    Rect area = OwnRect().GetRect();
    // Compared inside the loop: a different count means a resize was handled meanwhile, and the
    // rect is read again.
    const std::uint64_t resizes = RectTransform::HandledResizes();
    int columns = 1;
    if (constraint_ == Constraint::FixedColumnCount)
        columns = constraintCount_;
    else if (constraint_ == Constraint::FixedRowCount)
        columns = CeilDiv(count, constraintCount_);
    else
        columns = Fitting(area.width, Padding().Horizontal(), cellSize_.x, spacing_.x);
    // Alignment uses just the columns that hold children: 3 children under 5 fixed columns are
    // aligned as a block of 3, though the cell index below still counts by 5.
    const int usedColumns = std::clamp(columns, 1, count);
    const int usedRows = CeilDiv(count, columns);
    const float requiredX =
        static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x;
    const float requiredY = static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y;
    const float startX = StartOffset(Axis::Horizontal, requiredX);
    const float startY = StartOffset(Axis::Vertical, requiredY);
    for (int i = 0; i < count; ++i) {
        // Row by row: with 3 columns, child 5 lands in column 2 of row 1, both counted from 0.
        const int column = i % columns;
        const int row = i / columns;
        RectTransform& child = *RectChildren()[static_cast<std::size_t>(i)];
        if (RectTransform::HandledResizes() != resizes) area = OwnRect().GetRect();  // a handler may have resized it
        SetChildAlongAxis(child, area, Axis::Horizontal,
                          startX + (cellSize_.x + spacing_.x) * static_cast<float>(column), cellSize_.x);
        SetChildAlongAxis(child, area, Axis::Vertical, startY + (cellSize_.y + spacing_.y) * static_cast<float>(row),
                          cellSize_.y);
    }
}

void GridLayoutGroup::SetFields(const nlohmann::json& fields) {
    SetGroupFields(fields);
    ui_fields::Read(fields, "cellSize", cellSize_);
    ui_fields::Read(fields, "spacing", spacing_);
    std::string constraint;
    ui_fields::Read(fields, "constraint", constraint);
    if (constraint == "Flexible") constraint_ = Constraint::Flexible;
    if (constraint == "FixedColumnCount") constraint_ = Constraint::FixedColumnCount;
    if (constraint == "FixedRowCount") constraint_ = Constraint::FixedRowCount;
    // Starts from the present count and goes through the setter, which raises a configured 0 to 1
    // and so keeps the column count from becoming a zero divisor in SetLayoutVertical.
    int count = constraintCount_;
    ui_fields::Read(fields, "constraintCount", count);
    SetConstraintCount(count);
}

ENGINE_REGISTER_COMPONENT(GridLayoutGroup, "GridLayoutGroup");

}  // namespace engine
