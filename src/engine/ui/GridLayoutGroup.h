#pragma once
// Children in cells of one size, row by row from the top left. The column count is fixed, follows
// from a fixed row count, or (flexible) is as many as fit the group's width.

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { SetProperty(cellSize_, size); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { SetProperty(spacing_, spacing); }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { SetProperty(constraint_, constraint); }
    int ConstraintCount() const { return constraintCount_; }
    // Not below 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Cells are sized and placed in the vertical pass, once both axes are known.
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;

    // Fields: padding, childAlignment, cellSize, spacing, constraint ("Flexible" |
    // "FixedColumnCount" | "FixedRowCount"), constraintCount.
    void SetFields(const nlohmann::json& fields);

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
