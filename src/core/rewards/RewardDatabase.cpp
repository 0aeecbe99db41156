/*
 * Loads the reward records once and finds them by id. The first Load parses the asset into a
 * function-local cache, and later calls return the same outcome until ResetStatics. The id index
 * is built on the first lookup, not while parsing.
 */
#include "core/rewards/RewardDatabase.h"

#include "core/resources/JsonAssetLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/core/Statics.h"

namespace quorbit {

namespace {

// The flag is separate from the database so that a failed load is told apart from one not yet
// tried.
struct Cache {
    bool loaded = false;
    std::optional<RewardDatabase> database;
};

Cache& Cached() {
    static Cache cache;
    return cache;
}

ENGINE_REGISTER_STATICS(Game, &RewardDatabase::ResetStatics);

}  // namespace

RewardDatabase RewardDatabase::FromJson(const nlohmann::ordered_json& json) {
    std::vector<std::shared_ptr<const RewardData>> rewards;
    if (json.is_object()) {
        if (const auto list = json.find("_rewards"); list != json.end() && list->is_array()) {
            for (const auto& element : *list) {
                std::shared_ptr<const RewardData> record;
                if (element.is_object()) record = std::make_shared<const RewardData>(RewardData::FromJson(element));
                // A null is pushed for a non-object element, which keeps the asset's positions in
                // Rewards().
                rewards.push_back(std::move(record));
            }
        }
    }
    return RewardDatabase(std::move(rewards));
}

const RewardDatabase* RewardDatabase::Load() {
    Cache& cache = Cached();
    if (!cache.loaded) {
        // Set before the lookup so that a missing asset is not requested again on every call.
        cache.loaded = true;
        if (const auto json = ResourceManager::GetShared<nlohmann::ordered_json>("RewardDatabase"))
            cache.database = FromJson(*json);
    }
    return cache.database ? &*cache.database : nullptr;
}

const RewardData* RewardDatabase::Get(std::string_view id) const {
    if (id.empty()) return nullptr;
    // The index holds raw pointers to records that rewards_ keeps alive. Null records and those
    // without an id are left out.
    if (!byId_) {
        byId_.emplace();
        for (const auto& reward : rewards_) {
            if (reward && !reward->Id().empty()) (*byId_)[reward->Id()] = reward.get();
        }
    }
    const auto found = byId_->find(id);
    return found != byId_->end() ? found->second : nullptr;
}

// Destroys the cached database, so a pointer obtained from Load must not be kept across this call.
void RewardDatabase::ResetStatics() { Cached() = Cache{}; }

}  // namespace quorbit
