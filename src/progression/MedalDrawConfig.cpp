/*
 * Checks medal draw settings at the moment they are read and turns a roll into a grade. The
 * constructor stores whatever it receives, so a broken configuration can be built and fails only
 * when the bad part is asked for. GradeForRoll takes its list from Probabilities, which validates
 * it on each call, and therefore reads the entries without testing them again.
 */
#include "progression/MedalDrawConfig.h"

#include <string>
#include <string_view>
#include <utility>

#include "progression/DrawConfigError.h"

namespace quorbit {
namespace {

constexpr std::string_view Prefix = "Medal draw config requires a positive ";

// The tests run in this order, so an invalid entry is reported before any later duplicate and the total
// only when every entry is valid.
void ValidateProbabilities(const MedalDrawProbabilities& list, MedalDrawType type) {
    const std::string name = EnumName(type);
    if (list.empty()) throw DrawConfigError("Medal draw config requires " + name + " probabilities.");
    int total = 0;
    for (std::size_t index = 0; index < list.size(); ++index) {
        const std::optional<MedalDrawProbability>& entry = list[index];
        if (!entry || entry->Percent < 1) {
            throw DrawConfigError("Medal draw config has an invalid " + name + " probability at index " +
                                  std::to_string(index) + ".");
        }
        // Entries before this index have passed the test above in earlier rounds, so they are
        // known to hold a value.
        for (std::size_t earlier = 0; earlier < index; ++earlier) {
            if (list[earlier]->Grade == entry->Grade) {
                throw DrawConfigError("Medal draw config has duplicate " + name + " grade " + EnumName(entry->Grade) +
                                      ".");
            }
        }
        total += entry->Percent;
    }
    // An exact total of 100 gives each roll from 0 to 99 an entry to land in.
    if (total != 100) {
        throw DrawConfigError("Medal draw config " + name + " probability total must be 100, but was " +
                              std::to_string(total) + ".");
    }
}

}  // namespace

MedalDrawConfig::MedalDrawConfig(int dailyFreeDrawLimit, int starCost, int maxOwned,
                                 MedalDrawProbabilities freeProbabilities, MedalDrawProbabilities premiumProbabilities)
    : dailyFreeDrawLimit_(dailyFreeDrawLimit),
      starCost_(starCost),
      maxOwned_(maxOwned),
      freeProbabilities_(std::move(freeProbabilities)),
      premiumProbabilities_(std::move(premiumProbabilities)) {}

int MedalDrawConfig::DailyFreeDrawLimit() const {
    return RequirePositive(dailyFreeDrawLimit_, Prefix, "DailyFreeDrawLimit");
}
int MedalDrawConfig::StarCost() const { return RequirePositive(starCost_, Prefix, "StarCost"); }
int MedalDrawConfig::MaxOwned() const { return RequirePositive(maxOwned_, Prefix, "MaxOwned"); }

std::span<const std::optional<MedalDrawProbability>> MedalDrawConfig::Probabilities(MedalDrawType type) const {
    const MedalDrawProbabilities& list = type == MedalDrawType::Free ? freeProbabilities_ : premiumProbabilities_;
    ValidateProbabilities(list, type);
    // The span views the member list without copying it, so it must not outlive this config.
    return list;
}

std::optional<WeaponGrade> MedalDrawConfig::GradeForRoll(MedalDrawType type, int roll) const {
    int sum = 0;
    for (const std::optional<MedalDrawProbability>& entry : Probabilities(type)) {
        sum += entry->Percent;
        // Percents 70, 25 and 5 give running sums 70, 95 and 100: roll 69 takes the first entry,
        // 70 the second and 99 the third. Without the lower test a negative roll would take the
        // first entry.
        if (roll >= 0 && roll < sum) return entry->Grade;
    }
    return std::nullopt;
}

}  // namespace quorbit
