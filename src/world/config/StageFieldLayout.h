#pragma once
// The family of a stage's target layout.

namespace quorbit {

enum class StageFieldLayout { Column = 0, Scattered = 1, Tree = 2, Circular = 3 };

}  // namespace quorbit
