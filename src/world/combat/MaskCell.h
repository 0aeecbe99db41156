#pragma once
// A cell of a small grid: x is the column from the left, y the row from the bottom.

namespace quorbit {

struct MaskCell {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const MaskCell&) const = default;
};

}  // namespace quorbit
