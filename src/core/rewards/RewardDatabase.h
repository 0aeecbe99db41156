#pragma once
// The reward records of the configuration asset "RewardDatabase", loaded once per run.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rewards/RewardData.h"

namespace quorbit {

class RewardDatabase {
public:
    // A list entry that is not an object is a missing record (null).
    static RewardDatabase FromJson(const nlohmann::ordered_json& json);
    explicit RewardDatabase(std::vector<std::shared_ptr<const RewardData>> rewards) : rewards_(std::move(rewards)) {}

    // The database of the asset "RewardDatabase" ({"_rewards": [record, …]}), found through the shared
    // resource manager; null when the asset is missing or not JSON. The outcome, a miss included, is
    // kept for the run.
    static const RewardDatabase* Load();

    // Every record in asset order; a missing record is null.
    const std::vector<std::shared_ptr<const RewardData>>& Rewards() const { return rewards_; }
    // The record with the id (the last one when several share it); null for an empty or unknown id.
    const RewardData* Get(std::string_view id) const;

    // Forgets the loaded database.
    static void ResetStatics();

private:
    std::vector<std::shared_ptr<const RewardData>> rewards_;
    mutable std::optional<std::map<std::string, const RewardData*, std::less<>>> byId_;
};

}  // namespace quorbit
