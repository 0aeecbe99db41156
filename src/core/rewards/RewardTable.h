#pragma once
// A weighted table of reward records (a configuration asset).

#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rewards/RewardData.h"

namespace quorbit {

class RewardTable {
public:
    struct Entry {
        std::shared_ptr<const RewardData> reward;  // null for an entry without a record
        float weight = 0;
    };

    explicit RewardTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    // {"_entries": [{"reward": record or null, "weight": number}, …]}; anything else reads as no record
    // or weight 0.
    static RewardTable FromJson(const nlohmann::ordered_json& json);

    // A record drawn by weight with the engine's shared random source; null when no entry with a
    // record has a positive weight.
    const RewardData* Roll() const;
    // The record at random01 (in [0, 1]) of the total weight: the first entry with a record at which
    // the running remainder reaches 0; negative weights count as 0.
    const RewardData* Roll(float random01) const;
    // Roll, then Grant of the record if there is one.
    void GrantRoll() const;

private:
    // The sum of the non-negative weights of the entries with a record.
    float TotalWeight() const;
    // The first entry with a record at which `remaining`, less each weight in turn, reaches 0.
    const RewardData* Pick(float remaining) const;

    std::vector<Entry> entries_;
};

}  // namespace quorbit
