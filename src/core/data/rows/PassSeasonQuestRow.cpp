/*
 * Maps the ten columns of a season-pass quest, giving each one the header it is found by, mostly
 * with underscores.
 */
#include "core/data/rows/PassSeasonQuestRow.h"

namespace quorbit {

std::span<const Column<PassSeasonQuestRow>> PassSeasonQuestRow::Schema() {
    // Keep this order when adding fields: it differs from the struct, where IsVip is seventh
    // instead of second. The closing true on Get_Again is what rules out the fallback to position.
    static constexpr Column<PassSeasonQuestRow> columns[] = {
        {"QuestNumber", &PassSeasonQuestRow::QuestNumber, {"Quest_Number"}},
        {"IsVip", &PassSeasonQuestRow::IsVip, {"IsVIP"}},
        {"QuestType", &PassSeasonQuestRow::QuestType, {"Quest_Type"}},
        {"Description", &PassSeasonQuestRow::Description, {"Description"}},
        {"Localize", &PassSeasonQuestRow::Localize, {"Localize"}},
        {"QuestCount", &PassSeasonQuestRow::QuestCount, {"Quest_Count"}},
        {"RewardType", &PassSeasonQuestRow::RewardType, {"Reward_Type"}},
        {"RewardCount", &PassSeasonQuestRow::RewardCount, {"Reward_Count"}},
        {"GetAgainRewardCount", &PassSeasonQuestRow::GetAgainRewardCount, {"Get_Again_Reward_Count"}},
        {"GetAgain", &PassSeasonQuestRow::GetAgain, {"Get_Again"}, true},
    };
    return columns;
}

}  // namespace quorbit
