#pragma once
// One reward record of the reward database: gold, stars or a medal.

#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/numbers/BigNumber.h"
#include "core/rewards/RewardKind.h"

namespace quorbit {

struct RewardDataDef {
    std::string id;
    RewardKind kind = RewardKind::Gold;
    // The stars of a Gem record, and the gold when goldAmountBig is not readable.
    std::int32_t amount = 1;
    // A gold amount in BigNumber text form.
    std::string goldAmountBig;
    // The medal row name of an Item record.
    std::string itemId;
    // Resource path of the reward's picture.
    std::string icon;
};

class RewardData {
public:
    explicit RewardData(RewardDataDef def) : def_(std::move(def)) {}

    // A record from its asset object ("_id", "_kind" by name or number, "_amount", "_goldAmountBig",
    // "_itemId", "_icon"); a member that is missing or of another kind keeps the default.
    static RewardData FromJson(const nlohmann::ordered_json& json);

    const std::string& Id() const { return def_.id; }
    RewardKind Kind() const { return def_.kind; }
    std::int32_t Amount() const { return def_.amount; }
    const std::string& ItemId() const { return def_.itemId; }
    const std::string& Icon() const { return def_.icon; }
    // The parsed goldAmountBig, else Amount().
    BigNumber GoldAmount() const;

    // Pays the record: gold through the gold formula, Amount() stars, or one medal. A medal that
    // cannot be granted, or an unknown kind, is logged as "[Reward] {kind} x{amount} {item id}".
    void Grant() const;

private:
    RewardDataDef def_;
};

}  // namespace quorbit
