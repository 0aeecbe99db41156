#pragma once
// The monthly season pass: pass experience and the levels it reaches, a free and a VIP reward track per level,
// and daily quests fed by the report hooks. Seasons are UTC calendar months (a new month clears experience,
// the multiplier, VIP ownership and every claim); the quest day starts at 0:00 UTC and clears quest progress
// and quest claims. Both checks need the trusted server time; without it the stored state is used as it is
// and a synchronisation is asked. Rows come from "Pass_Season_Quest" and "Pass_Season_Reward", switches
// from SeasonPassConfig; all state lives in PlayerData. Claims grant through QuorbitRewardGrantPort with the
// source "SeasonPass". Main thread only.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/data/rows/PassSeasonQuestRow.h"
#include "core/data/rows/PassSeasonRewardRow.h"
#include "engine/core/Event.h"
#include "progression/SeasonPassStates.h"

namespace quorbit {

class SeasonPass {
public:
    static constexpr std::string_view VipProductId = "vr_pass_vip";
    static constexpr std::string_view VipPlusProductId = "vr_pass_vip_plus";

    SeasonPass() = delete;

    // Pass experience, at least 0.
    static std::int32_t Exp();
    // Experience multiplier in thousandths; a stored value of 0 or less reads 1000.
    static std::int32_t ExpMultiplierPermille();
    static bool VipPassPurchased();
    static bool VipPlusOwned();
    // Either pass: VIP-plus alone opens the VIP track and the VIP quests.
    static bool VipOwned();

    // The design rows in table order, after the season and day check; empty without the table.
    static std::span<const PassSeasonQuestRow> QuestRows();
    static std::span<const PassSeasonRewardRow> RewardRows();
    // The records of a row; all defaults for none.
    static SeasonPassQuestState QuestState(const PassSeasonQuestRow* row);
    static SeasonPassLevelState LevelState(const PassSeasonRewardRow* row);
    // Total experience a level needs: 0 below level 2, else the sum of the rows' NeedExp (negatives as 0)
    // over levels 2 … level, held at 2147483647.
    static std::int32_t RequiredExpFor(int level);
    // The highest PassLevel, at least 1.
    static int MaxLevel();
    // What a reward cell shows and a claim grants: 0 for count ≤ 0; pass experience ("pass_exp" or
    // "passexp", ignoring case, "-" and blanks) after the multiplier, rounded half up; else count.
    static std::int32_t DisplayRewardCount(std::string_view rewardType, std::int32_t count);

    // Badge questions, each switched by the configuration's red-dot switches.
    static bool HasClaimableQuestReward();
    static bool HasClaimableLevelReward();
    static bool HasClaimableReward();
    // Every configured reward of both tracks is claimed (VIP ones too, owned or not), and no reset runs.
    static bool CanResetCompletedPass();

    // Whole seconds until the configured season end, else the next month's start; 0 without server time.
    static std::int64_t SeasonRemainingSeconds();
    // Whole seconds until the next 0:00 UTC; 0 without server time.
    static std::int64_t DailyQuestRemainingSeconds();

    // The two passes, which the store sells as owned for the current season only (ignoring case).
    static bool IsLimitedPassProduct(std::string_view productId);
    // After the season check: the VIP product → VipPassPurchased, the VIP-plus product → VipPlusOwned.
    static bool IsPassProductPurchasedThisSeason(std::string_view productId);

    // Claims the quest's next reward (the re-claim reward on a VIP-plus second claim), saves, raises Changed
    // and ClaimableChanged. False, changing nothing, for an unknown number, a VIP quest without a pass, a
    // quest not claimable, a claim of it already running, or a refused grant.
    static bool ClaimQuest(int questNumber);
    // Claims every claimable quest, passing again while a pass claimed anything (a second claim opens after
    // the first); the number of claims made.
    static std::int32_t ClaimAllQuests();
    // Claims a reached level's reward on one track once per season; false as ClaimQuest.
    static bool ClaimLevelReward(int level, SeasonPassRewardTrack track);
    // After every configured reward is claimed: back to level 1 without passes, multiplier or claims (quest
    // progress stays) within the month; saves and raises both events. False otherwise or while one runs.
    static bool TryResetCompletedPass();

    // Adds experience (amounts ≤ 0 ignored), through the multiplier when asked; held at 2147483647, saved,
    // both events raised.
    static void AddExp(std::int32_t amount, bool applyMultiplier);
    // Owns the VIP-plus pass when vipPlus, else the VIP pass; saves and raises both events.
    static void SetVipOwned(bool vipPlus);
    // Raises the multiplier to multiplier × 1000 rounded to nearest, ties to even, at least 1000; never
    // lowers it within a season. Values ≤ 0 are ignored; saves and raises Changed when it rose.
    static void SetExpMultiplier(float multiplier);

    // The daily reset's entry: the season and day check.
    static void RefreshDailyState();

    // Quest progress, each by amount (callers pass 1); ignored while the balance simulator runs. A report
    // that completes a quest saves at once and raises Changed, except kills, which only ask for the
    // debounced save; progress that completes nothing only asks for the debounced save.
    static void ReportKillEnemy(std::int32_t amount);
    static void ReportStageClear(std::int32_t amount);
    static void ReportTraining(std::int32_t amount);
    static void ReportMilkyWay(std::int32_t amount);
    static void ReportAdWatch(std::int32_t amount);
    static void ReportDraw(std::int32_t amount);
    static void ReportPurchase(std::int32_t amount);
    static void ReportUpgrade(std::int32_t amount);

    // Any visible change.
    static engine::Event<>& Changed();
    // The claimable set may have changed.
    static engine::Event<>& ClaimableChanged();

    // No claim or reset running, empty caches, no subscribers.
    static void ResetStatics();
};

}  // namespace quorbit
