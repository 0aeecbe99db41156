/*
 * Builds a reward record from JSON and pays it out. Parsing starts from the default definition and
 * overwrites only members of the expected kind. Payment then branches on the record's kind: gold
 * goes through the shared gold formula, stars are added directly, and a medal needs an installed
 * progression.
 */
#include "core/rewards/RewardData.h"

#include "core/currency/Stars.h"
#include "core/rewards/Rewards.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace quorbit {

namespace {

std::string TextMember(const nlohmann::ordered_json& json, const char* name, std::string fallback) {
    const auto found = json.find(name);
    return found != json.end() && found->is_string() ? found->get<std::string>() : fallback;
}

}  // namespace

RewardData RewardData::FromJson(const nlohmann::ordered_json& json) {
    RewardDataDef def;
    if (!json.is_object()) return RewardData(std::move(def));
    def.id = TextMember(json, "_id", def.id);
    if (const auto kind = json.find("_kind"); kind != json.end()) {
        // The number is cast without a range check, so a value outside 0 to 2 is kept as it is and
        // ends in Grant's warning. An unknown name leaves the default, Gold.
        if (kind->is_number_integer()) def.kind = static_cast<RewardKind>(kind->get<int>());
        else if (kind->is_string()) def.kind = TryParseEnum<RewardKind>(kind->get<std::string>()).value_or(def.kind);
    }
    if (const auto amount = json.find("_amount"); amount != json.end() && amount->is_number_integer()) {
        def.amount = amount->get<std::int32_t>();
    }
    def.goldAmountBig = TextMember(json, "_goldAmountBig", def.goldAmountBig);
    def.itemId = TextMember(json, "_itemId", def.itemId);
    def.icon = TextMember(json, "_icon", def.icon);
    return RewardData(std::move(def));
}

BigNumber RewardData::GoldAmount() const {
    BigNumber gold;
    // The text amount wins whenever it parses; otherwise a record with amount 50 is worth 50 gold
    // before the formula.
    return BigNumber::TryParse(def_.goldAmountBig, gold) ? gold : BigNumber::FromLong(def_.amount);
}

void RewardData::Grant() const {
    switch (def_.kind) {
        case RewardKind::Gold: Rewards::GrantGold(GoldAmount()); return;
        case RewardKind::Gem: Stars::Add(def_.amount); return;
        case RewardKind::Item: {
            IRewardProgression* progression = Rewards::Progression();
            if (progression && progression->GrantMedal(def_.itemId)) return;
            // Successful payments return inside the switch, so only a medal that was not granted
            // or an unlisted kind reaches the warning.
            break;
        }
    }
    engine::Log::Warning(engine::Format("[Reward] {0} x{1} {2}", EnumName(def_.kind), def_.amount, def_.itemId));
}

}  // namespace quorbit
