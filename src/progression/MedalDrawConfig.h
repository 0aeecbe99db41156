#pragma once
// Medal draws: the daily free limit, the star price, the capacity and the grade odds of each draw type.
// Every value is checked when it is read; nothing is cached or clamped.

#include <optional>
#include <span>
#include <vector>

#include "core/data/WeaponGrade.h"
#include "progression/MedalDrawType.h"

namespace quorbit {

struct MedalDrawProbability {
    WeaponGrade Grade = WeaponGrade::D;
    int Percent = 0;
};

// None stands for an entry the asset left empty.
using MedalDrawProbabilities = std::vector<std::optional<MedalDrawProbability>>;

class MedalDrawConfig {
public:
    MedalDrawConfig() = default;
    MedalDrawConfig(int dailyFreeDrawLimit, int starCost, int maxOwned, MedalDrawProbabilities freeProbabilities,
                    MedalDrawProbabilities premiumProbabilities);

    // Each throws DrawConfigError "Medal draw config requires a positive <field>." unless above 0.
    int DailyFreeDrawLimit() const;
    int StarCost() const;
    int MaxOwned() const;

    // The free list for Free, the premium list for any other value. Throws DrawConfigError unless the list
    // has entries, each present with a percent of at least 1 and a grade of its own, adding up to 100.
    std::span<const std::optional<MedalDrawProbability>> Probabilities(MedalDrawType type) const;
    // The grade of the first entry of Probabilities(type) whose running percent sum is above the roll
    // (0 to 99); none for a roll outside that range.
    std::optional<WeaponGrade> GradeForRoll(MedalDrawType type, int roll) const;

private:
    int dailyFreeDrawLimit_ = 0;
    int starCost_ = 0;
    int maxOwned_ = 0;
    MedalDrawProbabilities freeProbabilities_;
    MedalDrawProbabilities premiumProbabilities_;
};

}  // namespace quorbit
