#pragma once
// The direction in which a stage's path runs.

namespace quorbit {

enum class StageDirection { Down = 0, Up = 1, Right = 2, Left = 3 };

}  // namespace quorbit
