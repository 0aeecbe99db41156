#pragma once
// The guide quest shown in the HUD's guide strip: one quest at a time from the table "Data/Guide_Quest",
// claimed when complete, then the next one shows. A normal track is walked once (from its head for the
// tutorial cohort, else from its first quest not starting with "T"), then a repeat track cycles forever.
// Progress comes from live-play signals (GuideQuestProgressObserver) and, for conditions the game's state
// answers, from that state. Rewards go through QuorbitRewardGrantPort with the source "guide_quest".
// Indexes, progress and the daily counters live in the player document. Main thread only.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/data/UpgradeId.h"
#include "core/data/WeaponType.h"
#include "engine/core/Event.h"
#include "framework/idle/ProgressSignal.h"
#include "progression/GuideQuestState.h"

namespace quorbit {

class GuideQuest {
public:
    static constexpr std::string_view RewardSource = "guide_quest";

    GuideQuest() = delete;

    // Loads the table once (throwing its GameDataError), starts the progression gates and the observer,
    // brings an earlier save layout up to date and reconciles the saved tracks with the game's state.
    static void Initialize();

    // The quest to show: the current normal quest, or the current repeat quest once the normal track is
    // finished. Empty while the first quest "T1" waits for the movement lesson.
    static GuideQuestState Visible();
    // Claims the shown, complete quest: Failed while a claim runs, while the account gate is closed, for an
    // incomplete quest, a capped daily quest without the server day or a refused grant (nothing changes);
    // WeaponSelectionRequired, changing nothing, for the "weapon_select_b" reward; else Claimed, the track
    // moved on, saved and Changed raised.
    static GuideQuestClaimResult ClaimVisible();
    // Finishes a shown, complete "weapon_select_b" quest with one grade-B weapon of the type; false while a
    // claim runs, the account gate is closed, the weapon inventory is full or the weapon is refused.
    static bool SelectBWeapon(WeaponType type);

    // One batch of progress: the current normal quest takes it (unless "T1" waits for the movement
    // lesson), the current repeat quest once the normal track is finished; only live-play signals with a
    // type and a positive amount count. Saves once and raises Changed once when anything changed.
    static void ApplySignals(std::span<const halvicorn::ProgressSignal> signals);
    // A gold upgrade bought up to the level: "upgrade_any" 1 and "upgrade_level" at the level, for the
    // upgrade's target and for "any".
    static void ApplyUpgrade(UpgradeId id, int resultingLevel);
    // "skin_buy" 1, counted by the signal only.
    static void ApplySkinPurchased();
    // "shop_daily_reward" 1, counted by the signal only.
    static void ApplyShopDailyRewardClaimed();
    // The movement lesson finished: raises Changed, so "T1" may show.
    static void NotifyTutorialStateChanged();

    // After progress, a claim, a weapon choice or the tutorial notice.
    static engine::Event<>& Changed();

    // Forgets the table and the subscribers.
    static void ResetStatics();
};

}  // namespace quorbit
