/*
 * Reads the models' present state and writes it into the current quest of each track. Reconcile
 * sets up the daily claims, skips normal quests that cannot be done, fills in the normal quest's
 * progress, and turns to the repeat track only once the normal one is finished. ReconcileTrack
 * asks CurrentProgress for a condition's value and raises the stored progress to it, while capped
 * daily quests take theirs from GuideQuestDailyRepeat instead. Track changes are made on the
 * object passed in, and the result tells the caller whether there were any.
 */
#include "progression/GuideQuestReconciler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/ContentType.h"
#include "core/data/EnumNames.h"
#include "core/data/UpgradeId.h"
#include "core/data/WeaponGrade.h"
#include "core/shop/ShopManager.h"
#include "progression/Engines.h"
#include "progression/GuideQuestDailyRepeat.h"
#include "progression/Medals.h"
#include "progression/ModeProgress.h"
#include "progression/Skins.h"
#include "progression/Stage.h"
#include "progression/TimeX2Boost.h"
#include "progression/Upgrades.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

using halvicorn::GuideQuestCondition;
using halvicorn::GuideQuestDefinitionPtr;
using halvicorn::GuideQuestProgressMode;
using halvicorn::GuideQuestTrackState;

constexpr std::string_view SkinQuest = "7";

bool Is(std::string_view text, std::string_view word) { return detail::EqualsIgnoringCase(text, word); }

bool IsWeaponMaking(std::string_view type) {
    return Is(type, "weapon_create") || Is(type, "weapon_merge") || Is(type, "weapon_merge_grade");
}

bool WeaponsFinished() { return !Weapons::CanEventuallyCreateOrMerge(); }

// Clearing a stage counts as reaching the next one. With current stage 12, boost target 10 and
// best clear 14 the result is 15; with no clear recorded that term is 1.
std::int64_t HighestReachedStage() {
    const std::optional<std::int32_t> best = Stage::BestClearedStage();
    return std::max({Stage::Current(), TimeX2Boost::TargetStage(), best ? *best + 1 : 1});
}

// The counterpart of HighestReachedStage: being on a stage implies the one before it was cleared.
// Stage 12, target 10 and best clear 14 give max(14, 11, 9) = 14.
std::int64_t HighestClearedStage() {
    return std::max({Stage::BestClearedStage().value_or(0), Stage::Current() - 1, TimeX2Boost::TargetStage() - 1});
}

// "any" is the highest single level, not the sum: levels 10, 25 and 7 give 25. An unknown target
// gives none, which leaves the stored progress alone.
std::optional<std::int64_t> UpgradeLevel(std::string_view target) {
    if (Is(target, "attack")) return Upgrades::GoldLevel(UpgradeId::Attack);
    if (Is(target, "speed")) return Upgrades::GoldLevel(UpgradeId::Speed);
    if (Is(target, "goldgain")) return Upgrades::GoldLevel(UpgradeId::GoldGain);
    if (Is(target, "any")) {
        return std::max({Upgrades::GoldLevel(UpgradeId::Attack), Upgrades::GoldLevel(UpgradeId::Speed),
                         Upgrades::GoldLevel(UpgradeId::GoldGain)});
    }
    return std::nullopt;
}

// A target that names no grade gives none rather than 0, so the condition is treated as
// unreadable.
std::optional<std::int64_t> EquippedAtLeast(std::string_view target) {
    const std::optional<WeaponGrade> grade = TryParseEnumName<WeaponGrade>(target);
    if (!grade) return std::nullopt;
    return Weapons::EquippedCountAtLeast(*grade);
}

std::optional<std::int64_t> ContentClears(std::string_view target) {
    const std::optional<ContentType> content = TryParseEnumName<ContentType>(target);
    if (!content) return std::nullopt;
    return ModeProgress::ContentClears(*content);
}

// The number of paid draws made cannot be read here, so a condition without the "free" target gets
// none, or its goal once no medal can be drawn any more. A "free" condition gets today's count;
// its goal is returned only when drawing is over and today's count is zero or unknown.
std::optional<std::int64_t> MedalDraws(const GuideQuestCondition& condition) {
    const bool medalsFinished = !Medals::CanEventuallyDraw();
    if (!Is(condition.Target(), "free")) return medalsFinished ? std::optional(condition.Goal()) : std::nullopt;
    const std::optional<std::int32_t> draws = GuideQuestDailyRepeat::TodayFreeCount(Medals::FreeDrawKey);
    if (medalsFinished && draws.value_or(0) == 0) return condition.Goal();
    return draws;
}

// Accumulating conditions whose count the state may give: the normal track's own, never one being reported.
bool MayReadAccumulated(const GuideQuestCondition& condition, GuideQuestReporting reporting) {
    const std::string& type = condition.Type();
    if (Is(type, "skin_buy")) return !reporting.skinPurchase;
    if (Is(type, "shop_daily_reward")) return !reporting.shopDailyReward;
    if (Is(type, "medal_draw")) return Is(condition.Target(), "free") || !Medals::CanEventuallyDraw();
    // Needs no further check, since CurrentProgress gives none while an engine can still be
    // upgraded.
    if (Is(type, "engine_upgrade")) return true;
    return IsWeaponMaking(type) && WeaponsFinished();
}

// Progress only goes up, so a condition met by equipping three weapons stays met after one is
// taken off.
bool Raise(std::int64_t& progress, std::int64_t value) {
    if (value <= progress) return false;
    progress = value;
    return true;
}

bool ReconcileTrack(const GuideQuestDefinitionPtr& quest, GuideQuestTrackState& track, bool repeat,
                    GuideQuestReporting reporting) {
    if (!quest) return false;
    const std::vector<GuideQuestCondition>& conditions = quest->Conditions();
    // Compared before Prepare adjusts the list to one entry per condition, which the indexing
    // below relies on. A saved list of another length thus counts as a change even if no value
    // moves.
    const bool resized = track.Progress.size() != conditions.size();
    track.Prepare(static_cast<int>(conditions.size()));
    bool changed = resized;
    // A capped daily quest is set rather than raised, so its progress can fall back to 0 after a
    // claim. With a goal of 1, two pending uses give 1 and none give 0. Without a status the quest
    // is handled like any other below.
    if (repeat && !conditions.empty()) {
        if (const std::optional<GuideQuestDailyStatus> status = GuideQuestDailyRepeat::Status(quest)) {
            const std::int64_t wanted = status->Pending > 0 ? conditions.front().Goal() : 0;
            changed |= track.Progress.front() != wanted;
            track.Progress.front() = wanted;
            return changed;
        }
    }
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const GuideQuestCondition& condition = conditions[i];
        // Accumulated counts are not read on the repeat track: a state that stays true, such as
        // skins owned, would complete the quest again on every pass.
        const bool readable = condition.Mode() == GuideQuestProgressMode::Highest ||
                              (!repeat && MayReadAccumulated(condition, reporting));
        if (!readable) continue;
        if (const std::optional<std::int64_t> value = GuideQuestReconciler::CurrentProgress(condition))
            changed |= Raise(track.Progress[i], std::min(condition.Goal(), *value));
    }
    return changed;
}

// The skin quest first, then a weapon choice, which may follow it.
bool SkipNormalQuests(GuideQuestTracks& tracks, GuideQuestReporting reporting) {
    bool changed = false;
    GuideQuestDefinitionPtr quest = tracks.CurrentNormal();
    // While a skin purchase is being reported the quest stays, so buying the last skin can count
    // towards it instead of skipping it.
    if (quest && Is(quest->Id(), SkinQuest) && !reporting.skinPurchase && Skins::OwnsAllPurchasable()) {
        tracks.MoveNormal();
        quest = tracks.CurrentNormal();
        changed = true;
    }
    if (quest && GuideQuestCatalog::IsWeaponSelection(*quest) && WeaponsFinished()) {
        tracks.MoveNormal();
        changed = true;
    }
    return changed;
}

// An unknown status counts as not exhausted, so without the server day the walk stops at this
// quest.
bool ExhaustedForToday(const GuideQuestDefinitionPtr& quest) {
    const std::optional<GuideQuestDailyStatus> status = GuideQuestDailyRepeat::Status(quest);
    return status && status->Exhausted;
}

bool ReconcileRepeat(GuideQuestTracks& tracks, GuideQuestReporting reporting) {
    bool changed = false;
    // The bound ends the walk when every repeat quest is exhausted. With five quests, five moves
    // lead back to the starting one with one more pass counted.
    for (int walked = 0; walked < tracks.RepeatLength(); ++walked) {
        const GuideQuestDefinitionPtr quest = tracks.CurrentRepeat();
        // ReconcileTrack stands before the || so that it also runs when an earlier skip has
        // already set changed.
        if (!ExhaustedForToday(quest)) return ReconcileTrack(quest, tracks.Repeat(), true, reporting) || changed;
        tracks.MoveRepeat();
        // Must follow MoveRepeat, as it applies to the quest just reached. If that quest's uses
        // are already at the limit, they all become claims and the next step skips it too.
        GuideQuestDailyRepeat::BaselineArrival(tracks.CurrentRepeat());
        changed = true;
    }
    return changed;
}

}  // namespace

// The order matters: the daily counters must be current before any status is read, and skips come
// first so that progress goes to the quest that ends up current. A skip past the last normal quest
// lets the repeat track be reconciled in the same call.
bool GuideQuestReconciler::Reconcile(GuideQuestTracks& tracks, GuideQuestReporting reporting) {
    bool changed = GuideQuestDailyRepeat::EnsureClaimTracking(tracks);
    changed |= SkipNormalQuests(tracks, reporting);
    changed |= ReconcileTrack(tracks.CurrentNormal(), tracks.Normal(), false, reporting);
    if (tracks.NormalFinished()) changed |= ReconcileRepeat(tracks, reporting);
    return changed;
}

// Values are not capped at the goal; ReconcileTrack does that. For upgrades, weapon making and
// draws that are no longer possible, the goal itself is returned so that the condition completes.
std::optional<std::int64_t> GuideQuestReconciler::CurrentProgress(const GuideQuestCondition& condition) {
    const std::string& type = condition.Type();
    const std::string& target = condition.Target();
    if (Is(type, "stage_reached")) return HighestReachedStage();
    if (Is(type, "stage_clear")) return HighestClearedStage();
    if (Is(type, "content_clear")) return ContentClears(target);
    if (Is(type, "upgrade_level")) return UpgradeLevel(target);
    if (Is(type, "weapon_equipped")) return Weapons::EquippedCount();
    if (Is(type, "weapon_equipped_min_grade")) return EquippedAtLeast(target);
    if (Is(type, "engine_equipped")) return static_cast<std::int64_t>(Engines::Equipped().size());
    if (Is(type, "medal_owned")) return static_cast<std::int64_t>(Medals::Owned().size());
    if (Is(type, "skin_buy")) return Skins::PurchasedCount();
    if (Is(type, "shop_daily_reward")) return GuideQuestDailyRepeat::TodayFreeCount(ShopManager::DailyFreeStarKey);
    if (Is(type, "medal_draw")) return MedalDraws(condition);
    if (Is(type, "engine_upgrade"))
        return Engines::CanEventuallyUpgrade() ? std::nullopt : std::optional(condition.Goal());
    if (IsWeaponMaking(type)) return WeaponsFinished() ? std::optional(condition.Goal()) : std::nullopt;
    return std::nullopt;
}

}  // namespace quorbit
