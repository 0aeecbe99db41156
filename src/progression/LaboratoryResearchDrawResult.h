#pragma once
// What one laboratory draw did: one reward per research it advanced, in the order each was first picked.

#include <cstdint>
#include <string>
#include <vector>

#include "core/currency/LaboratoryCurrencyType.h"

namespace quorbit {

struct LaboratoryResearchReward {
    std::string Id;
    // Points the research received in this draw.
    int Count = 0;
    std::int32_t BeforeLevel = 0;
    std::int32_t BeforeProgress = 0;
    std::int32_t AfterLevel = 0;
    std::int32_t AfterProgress = 0;

    bool LeveledUp() const { return BeforeLevel < AfterLevel; }
};

struct LaboratoryResearchDrawResult {
    LaboratoryCurrencyType Currency = LaboratoryCurrencyType::PurpleCore;
    int DrawCount = 0;
    std::vector<LaboratoryResearchReward> Rewards;
};

}  // namespace quorbit
