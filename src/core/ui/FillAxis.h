#pragma once
// The direction in which a masked fill grows with its value.

namespace quorbit {

enum class FillAxis { Horizontal = 0, Vertical = 1 };  // from the left edge, from the bottom edge

}  // namespace quorbit
