#pragma once
// What the idle stage did during a play, counted from the game's events while the tally lives.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "EquipmentShelves.h"

#include "core/numbers/BigNumber.h"
#include "engine/core/Event.h"

namespace quorbit {

class PlayTally {
public:
    PlayTally();

    int StagesCleared() const { return cleared_; }
    int StagesFailed() const { return failed_; }
    int Kills() const { return kills_; }
    // Every fall of the gold balance, whatever spent it.
    const BigNumber& GoldSpent() const { return goldSpent_; }
    // Draws, merges and equips once the boot has completed (the starter weapon is none), whatever made them,
    // per shelf in EquipmentShelves' order.
    const std::array<EquipmentCounts, 3>& Equipment() const { return equipment_; }

private:
    int cleared_ = 0;
    int failed_ = 0;
    int kills_ = 0;
    std::optional<BigNumber> gold_;
    BigNumber goldSpent_;
    std::array<EquipmentCounts, 3> equipment_;
    // Each shelf's items as last seen; none before the boot completed.
    std::optional<std::array<std::vector<ShelfItem>, 3>> shelfItems_;
    engine::ScopedConnection<std::int32_t, std::int32_t> advanced_;
    engine::ScopedConnection<std::int32_t> failedStage_;
    engine::ScopedConnection<> defeated_;
    engine::ScopedConnection<> bootCompleted_;
    std::array<engine::ScopedConnection<>, 3> shelfChanged_;
    engine::ScopedConnection<const std::string&, std::int64_t, std::int64_t, std::int64_t, const std::string&> wallet_;
};

}  // namespace quorbit
