#pragma once
// The gold and training upgrades by id, as the design tables number them.

namespace quorbit {

enum class UpgradeId { Attack = 0, Speed = 1, GoldGain = 3 };  // there is no 2

}  // namespace quorbit
