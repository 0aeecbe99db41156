/*
 * Reads a content's design row afresh on each call and checks the value before handing it out.
 * Texts go through RequireText and must-be-positive numbers through RequirePositive, both of which
 * rely on RequireRow to reject a missing row. Limits, the fixed reward and the entry flag skip the
 * value check, because 0 or false has a meaning there.
 */
#include "modes/design/ContentDesign.h"

#include <optional>

#include "core/data/EnumNames.h"
#include "core/data/GameData.h"
#include "core/data/GameDataRequirements.h"
#include "core/numbers/NumberText.h"
#include "progression/Stage.h"
#include "store/StoreEntitlements.h"

namespace quorbit {
namespace {

std::string RequireText(ContentType content, std::string ContentRow::*member, std::string_view field) {
    const ContentRow& row = ContentDesign::RequireRow(content);
    // Trimming serves the blank test alone: a text of spaces fails, while " TimeOver " passes and
    // is returned with its spaces.
    if (NumberText::Trim(row.*member).empty()) throw GameDataError(row.InvalidValueMessage(field));
    return row.*member;
}

template <typename Number>
Number RequirePositive(ContentType content, Number ContentRow::*member, std::string_view field) {
    const ContentRow& row = ContentDesign::RequireRow(content);
    // Written as a negated comparison so that a NaN time limit fails too, along with 0 and
    // negatives.
    if (!(row.*member > 0)) throw GameDataError(row.InvalidValueMessage(field));
    return row.*member;
}

}  // namespace

const ContentRow* ContentDesign::Row(ContentType content) { return GameData::Get<ContentRow>(DataKey(content)); }

// The row belongs to the game data; callers get a reference to it, not a copy.
const ContentRow& ContentDesign::RequireRow(ContentType content) {
    const ContentRow* row = Row(content);
    if (!row) throw GameDataError("Missing required Content row '" + DataKey(content) + "'.");
    return *row;
}

std::string ContentDesign::DataKey(ContentType content) { return EnumName(content); }

std::string ContentDesign::DesignNameKo(ContentType content) {
    return RequireText(content, &ContentRow::DesignNameKo, "DesignNameKo");
}

std::string ContentDesign::DisplayKey(ContentType content) {
    return RequireText(content, &ContentRow::DisplayKey, "DisplayKey");
}

std::string ContentDesign::UnlockStageLabel(ContentType content) {
    return RequireText(content, &ContentRow::UnlockStage, "UnlockStage");
}

std::string ContentDesign::MovementRule(ContentType content) {
    return RequireText(content, &ContentRow::MovementRule, "MovementRule");
}

std::string ContentDesign::SuccessRule(ContentType content) {
    return RequireText(content, &ContentRow::SuccessRule, "SuccessRule");
}

float ContentDesign::TimeLimit(ContentType content) {
    return RequirePositive(content, &ContentRow::TimeLimit, "TimeLimit");
}

int ContentDesign::TargetCount(ContentType content) {
    return RequirePositive(content, &ContentRow::TargetCount, "TargetCount");
}

int ContentDesign::RewardAdMultiplier(ContentType content) {
    return RequirePositive(content, &ContentRow::RewardAdMultiplier, "RewardAdMultiplier");
}

int ContentDesign::EntryLimit(ContentType content) {
    const ContentRow& row = RequireRow(content);
    // The store is asked last, and just for MilkyWay with a positive package limit. With
    // EntryLimit 2 and PackageEntryLimit 5, an owner gets 5 and everyone else 2.
    const bool boosted = content == ContentType::MilkyWay && row.PackageEntryLimit > 0 &&
                         StoreEntitlements::IsOwned(EntryBoostProductId);
    return boosted ? row.PackageEntryLimit : row.EntryLimit;
}

int ContentDesign::AdEntryLimit(ContentType content) { return RequireRow(content).AdEntryLimit; }

int ContentDesign::FixedReward(ContentType content) { return RequireRow(content).RewardAmount; }

bool ContentDesign::ConsumesEntryOnEnd(ContentType content) { return RequireRow(content).ConsumesEntryOnEnd; }

CurrencyType ContentDesign::RewardCurrency(ContentType content) {
    // A blank value already fails in RequireText with the row's own message; the empty check in
    // ParseCurrency covers text passed to it directly.
    return ParseCurrency(RequireText(content, &ContentRow::RewardCurrency, "RewardCurrency"));
}

CurrencyType ContentDesign::ParseCurrency(std::string_view value) {
    const std::string_view trimmed = NumberText::Trim(value);
    if (trimmed.empty()) throw GameDataError("Content RewardCurrency is empty.");
    // The design tables still name stars by their old word.
    if (detail::EqualsIgnoringCase(trimmed, "Diamond")) return CurrencyType::Star;
    // Tried after the "Diamond" alias, so that word gives Star whatever the enum's members are.
    if (const std::optional<CurrencyType> currency = TryParseEnumName<CurrencyType>(trimmed)) return *currency;
    throw GameDataError("Unsupported Content RewardCurrency '" + std::string(value) + "'.");
}

bool ContentDesign::IsUnlockedByStage(ContentType content) {
    // The unlock stage itself counts: with the label "6-1", which is stage 26, stage 25 is still
    // locked and 26 is open. A blank label throws instead of unlocking.
    return Stage::Current() >= StageNumber(UnlockStageLabel(content));
}

int ContentDesign::StageNumber(std::string_view label) { return Stage::FromUnlockLabel(label); }

}  // namespace quorbit
