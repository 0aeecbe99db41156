#pragma once
// Typed, validated reads of each content's row of the design table "Content" (keyed by the ContentType
// member name). A missing row or required value throws GameDataError naming the row and the field:
// "Missing required Content row '<name>'." and "Content '<name>' has no required <field> value.".

#include <string>
#include <string_view>

#include "core/currency/CurrencyType.h"
#include "core/data/ContentType.h"
#include "core/data/rows/ContentRow.h"

namespace quorbit {

class ContentDesign {
public:
    // Owning it raises MilkyWay's free entries per day to the row's PackageEntryLimit.
    static constexpr std::string_view EntryBoostProductId = "vr_mine_entry_boost";

    ContentDesign() = delete;

    // The content's row; null when the table has none.
    static const ContentRow* Row(ContentType content);
    static const ContentRow& RequireRow(ContentType content);
    // The member name that keys the row and the player document.
    static std::string DataKey(ContentType content);

    // Required texts: blank text fails.
    static std::string DesignNameKo(ContentType content);
    static std::string DisplayKey(ContentType content);
    static std::string UnlockStageLabel(ContentType content);
    static std::string MovementRule(ContentType content);
    static std::string SuccessRule(ContentType content);

    // Required positive values: 0 or less fails. Seconds.
    static float TimeLimit(ContentType content);
    static int TargetCount(ContentType content);
    static int RewardAdMultiplier(ContentType content);

    // Free entries per day, 0 or less unlimited; MilkyWay's PackageEntryLimit while the entry boost is
    // owned and that value is positive.
    static int EntryLimit(ContentType content);
    // Advert entries per day; 0 or less none.
    static int AdEntryLimit(ContentType content);
    // The fixed clear reward, used when positive.
    static int FixedReward(ContentType content);
    // The entry is held from the start of a run and consumed when it ends.
    static bool ConsumesEntryOnEnd(ContentType content);

    // The required RewardCurrency, parsed as ParseCurrency does.
    static CurrencyType RewardCurrency(ContentType content);
    // Trimmed, ignoring case: "Diamond" is Star, else a CurrencyType member name. Fails with
    // "Content RewardCurrency is empty." or "Unsupported Content RewardCurrency '<value as given>'.".
    static CurrencyType ParseCurrency(std::string_view value);

    // The current stage has reached the content's UnlockStage.
    static bool IsUnlockedByStage(ContentType content);
    // An UnlockStage label as a stage number: "6-1" is 26, "12" is 12 (Stage::FromUnlockLabel).
    static int StageNumber(std::string_view label);
};

}  // namespace quorbit
