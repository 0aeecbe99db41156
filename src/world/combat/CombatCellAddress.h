#pragma once
// The formation cell a target stands on. The default (all zero) is a target without a cell.

#include <cstdlib>
#include <limits>

namespace quorbit {

struct CombatCellAddress {
    int Group = 0;  // the formation grid; 0 is no cell
    int Column = 0;
    int Row = 0;
    int Columns = 0;  // the grid's size; Column and Row are not checked against it
    int Rows = 0;

    // Distance between cells of different grids, or with an invalid side.
    static constexpr int Unrelated = std::numeric_limits<int>::max();

    constexpr bool IsValid() const { return Group != 0 && Column >= 0 && Row >= 0 && Columns > 0 && Rows > 0; }
    constexpr bool SameGrid(const CombatCellAddress& other) const {
        return IsValid() && other.IsValid() && Group == other.Group;
    }
    // |Δcolumn| + |Δrow| in the same grid, else Unrelated.
    constexpr int ManhattanDistance(const CombatCellAddress& other) const {
        return SameGrid(other) ? Abs(Column - other.Column) + Abs(Row - other.Row) : Unrelated;
    }
    // max(|Δcolumn|, |Δrow|) in the same grid, else Unrelated.
    constexpr int ChebyshevDistance(const CombatCellAddress& other) const {
        if (!SameGrid(other)) return Unrelated;
        const int columns = Abs(Column - other.Column), rows = Abs(Row - other.Row);
        return columns > rows ? columns : rows;
    }

    constexpr bool operator==(const CombatCellAddress&) const = default;

private:
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }
};

}  // namespace quorbit
