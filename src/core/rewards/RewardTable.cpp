/*
 * Draws a reward record at random in proportion to its weight. A roll scales a number in [0, 1] by
 * the total weight, then walks the entries in order, subtracting weights until the remainder is
 * used up. Summing and walking must skip the same entries and clamp weights alike, or the odds
 * would shift.
 */
#include "core/rewards/RewardTable.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace quorbit {

RewardTable RewardTable::FromJson(const nlohmann::ordered_json& json) {
    std::vector<Entry> entries;
    if (json.is_object()) {
        if (const auto list = json.find("_entries"); list != json.end() && list->is_array()) {
            for (const auto& element : *list) {
                Entry entry;
                if (element.is_object()) {
                    if (const auto reward = element.find("reward"); reward != element.end() && reward->is_object()) {
                        entry.reward = std::make_shared<const RewardData>(RewardData::FromJson(*reward));
                    }
                    if (const auto weight = element.find("weight"); weight != element.end() && weight->is_number()) {
                        entry.weight = weight->get<float>();
                    }
                }
                // A malformed element is still added, with no record and weight 0; both the sum
                // and the walk pass over it.
                entries.push_back(std::move(entry));
            }
        }
    }
    return RewardTable(std::move(entries));
}

float RewardTable::TotalWeight() const {
    float total = 0;
    for (const Entry& entry : entries_) {
        // Clamping keeps a negative weight from reducing the share of the other entries.
        if (entry.reward) total += std::max(entry.weight, 0.0f);
    }
    return total;
}

const RewardData* RewardTable::Roll() const {
    // Drawn only when some weight counts, so a table that can give nothing leaves the shared sequence alone.
    const float total = TotalWeight();
    return total > 0 ? Pick(engine::Random::Shared().Value() * total) : nullptr;
}

const RewardData* RewardTable::Roll(float random01) const {
    const float total = TotalWeight();
    return total > 0 ? Pick(random01 * total) : nullptr;
}

const RewardData* RewardTable::Pick(float remaining) const {
    for (const Entry& entry : entries_) {
        if (!entry.reward) continue;
        // With weights 1, -2 and 3 the total is 4, and a roll of 0.5 starts at 2: it goes to 1,
        // stays at 1, then drops to -2, so the third entry is picked.
        remaining -= std::max(entry.weight, 0.0f);
        if (remaining <= 0) return entry.reward.get();
    }
    // Reached when float rounding leaves a small positive remainder after the last entry, or when
    // the roll was above 1.
    return nullptr;
}

void RewardTable::GrantRoll() const {
    if (const RewardData* reward = Roll()) reward->Grant();
}

}  // namespace quorbit
