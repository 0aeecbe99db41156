/*
 * Runs the season pass on stored player data: reports and experience raise counters, table rows
 * are judged against them, and claims pay out and are then marked. QuestState and LevelState build
 * a fresh snapshot on each call, and claims decide on that snapshot alone. ResetProgressIfNeeded
 * brings the data to the current season and day; the row getters and reports run it before
 * reading. Claims end in a save followed by the events, so listeners see stored results.
 */
#include "progression/SeasonPass.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/data/EnumNames.h"
#include "core/data/GameData.h"
#include "core/numbers/NumberText.h"
#include "core/save/PlayerSaveDirtySignal.h"
#include "core/save/ProcessPlayerData.h"
#include "core/simulator/SimulatorRuntime.h"
#include "core/time/DailyResetGate.h"
#include "core/time/ServerTime.h"
#include "engine/core/Statics.h"
#include "framework/idle/DailyPeriod.h"
#include "framework/idle/ProgressMath.h"
#include "framework/idle/ProgressSignal.h"
#include "framework/idle/QuestClaimState.h"
#include "framework/idle/SeasonPassExperience.h"
#include "framework/save/Save.h"
#include "progression/QuorbitRewardGrantPort.h"
#include "progression/RewardGrantService.h"
#include "progression/SeasonPassConfig.h"
#include "progression/SeasonPassSeason.h"

namespace quorbit {
namespace {

constexpr std::int32_t MaxInt = std::numeric_limits<std::int32_t>::max();
// A factor in thousandths: 1000 leaves experience unchanged, 1500 is one and a half times.
constexpr std::int32_t DefaultPermille = 1000;
// Part of the stored keys and the mark by which RemoveDailyKeys finds them; changing it would
// leave older entries out of the daily reset.
constexpr std::string_view DailyKeyPrefix = "daily:";
constexpr std::string_view GrantSource = "SeasonPass";

// Memory-only claim marks and text caches; progress and claims themselves live in PlayerData.
struct State {
    std::set<int> claimingQuests;
    // Level key + ":" + track name.
    std::set<std::string> claimingLevelRewards;
    bool resettingCompletedPass = false;
    // QuestKey and NormalizedQuestType return references into these two maps. An unordered_map
    // keeps such references valid while it grows, so one may be held while other entries are
    // added.
    std::unordered_map<int, std::string> questKeys;
    std::unordered_map<std::string, std::string> normalizedQuestTypes;
};

State& S() {
    static State state;
    return state;
}

ENGINE_REGISTER_STATICS(Game, &SeasonPass::ResetStatics);

// Holds a key in an in-progress set for one claim, so an event raised during the claim cannot claim it again.
template <typename Key>
class ClaimScope {
public:
    ClaimScope(std::set<Key>& running, Key key) : running_(running), key_(std::move(key)) {
        entered_ = running_.insert(key_).second;
    }
    ~ClaimScope() {
        // Only the scope that inserted the key removes it; a refused nested claim must not lift
        // the mark of the outer one.
        if (entered_) running_.erase(key_);
    }
    ClaimScope(const ClaimScope&) = delete;
    ClaimScope& operator=(const ClaimScope&) = delete;
    bool Entered() const { return entered_; }

private:
    std::set<Key>& running_;
    Key key_;
    bool entered_ = false;
};

// A missing key and a negative stored value both read as 0.
std::int32_t Get(const PlayerData::IntMap& map, const std::string& key) {
    std::int32_t value = 0;
    return map.TryGetValue(key, value) ? std::max(0, value) : 0;
}

std::string Text(const PlayerData::Text& field) { return field.Value().value_or(""); }

const std::string& QuestKey(int questNumber) {
    // An empty entry is inserted first and filled only when new: quest 7 becomes "daily:7" once
    // and is reused.
    auto [entry, added] = S().questKeys.try_emplace(questNumber);
    if (added) entry->second = std::string(DailyKeyPrefix) + std::to_string(questNumber);
    return entry->second;
}

// Levels 0 and 1 share the key "1", just as RequiredExpFor asks no experience for either.
std::string LevelKey(int level) { return level < 2 ? "1" : std::to_string(level); }

// Trimmed, "-" and " " as "_", lower-cased, the aliases folded; cached per raw text.
const std::string& NormalizedQuestType(const std::string& raw) {
    auto [entry, added] = S().normalizedQuestTypes.try_emplace(raw);
    if (!added) return entry->second;
    std::string word;
    for (const char c : NumberText::Trim(raw)) {
        // The cast to unsigned char is required, as tolower is undefined for negative char values.
        word += c == '-' || c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "Watch-Ad" becomes "watch_ad" and then "ad_watch", the same word that "Ad_Watch" gives, so
    // table rows and reports may spell a type differently.
    if (word == "ad" || word == "watch_ad" || word == "reward_ad") word = "ad_watch";
    if (word == "iap" || word == "shop" || word == "buy") word = "purchase";
    if (word == "gacha") word = "draw";
    entry->second = std::move(word);
    return entry->second;
}

// A blank type, "none" in any case or a count below 1 means no reward; such a track is not
// claimable and does not hold up the completed-pass reset.
bool HasConfiguredReward(std::string_view rewardType, std::int32_t count) {
    const std::string_view type = NumberText::Trim(rewardType);
    return !type.empty() && !detail::EqualsIgnoringCase(type, "NONE") && count > 0;
}

template <typename Row>
std::span<const Row> TableRows() {
    const DataTable<Row>* table = GameData::Table<Row>();
    // A missing table acts as an empty one, so loops over it simply do not run.
    if (!table) return {};
    return table->All();
}

void RaiseBoth() {
    SeasonPass::Changed().Raise();
    SeasonPass::ClaimableChanged().Raise();
}

void SaveAndRaiseBoth() {
    halvicorn::Save::SaveAll();
    RaiseBoth();
}

// Back to the start of a season: level 1, no multiplier, no passes, no claims.
void ClearPass(PlayerData& data) {
    // Quest progress is left to the caller: ApplySeason clears it as well, TryResetCompletedPass
    // keeps it.
    data.PassExp.SetValue(0);
    data.PassExpMultiplierPermille.SetValue(DefaultPermille);
    data.VipPassOwned.SetValue(0);
    data.VipPassPlusOwned.SetValue(0);
    data.SeasonPassQuestClaims.Clear();
    data.SeasonPassRewardClaims.Clear();
    data.SeasonPassVipRewardClaims.Clear();
}

// Stores the current season id; a new month clears the pass and the quest progress.
bool ApplySeason(PlayerData& data) {
    const std::optional<std::int64_t> now = ServerTime::NowOrSynchronize();
    // Without server time the season cannot be judged, so the stored one stays.
    if (!now) return false;
    const std::string id = SeasonPassSeason::Id(SeasonPassConfig::Load()->SeasonId, *now);
    const std::string stored = Text(data.SeasonPassSeasonId);
    if (stored == id) return false;
    data.SeasonPassSeasonId.SetValue(id);
    // An id that changed within the same period is stored but costs the player nothing. The
    // comparison uses the copy taken before the new id was written.
    if (!SeasonPassSeason::IsSamePeriod(stored, id)) {
        ClearPass(data);
        data.SeasonPassQuestProgress.Clear();
    }
    return true;
}

void RemoveDailyKeys(PlayerData::IntMap& map) {
    // Collected first, so the map is not altered while its keys are being walked.
    std::vector<std::string> daily;
    for (const std::string& key : map.Keys()) {
        if (key.starts_with(DailyKeyPrefix)) daily.push_back(key);
    }
    for (const std::string& key : daily) map.Remove(key);
}

// On a new server day every quest starts again.
bool ApplyDay(PlayerData& data) {
    const auto day = DailyResetGate::TryEvaluate(Text(data.SeasonPassDailyDate), 0);
    // No verdict on the day counts as no new day.
    if (!day || !day->shouldReset) return false;
    data.SeasonPassDailyDate.SetValue(day->currentKey);
    // Progress and claims go together; otherwise a quest would start the day at 0 and already be
    // claimed. Experience and level claims last the season.
    RemoveDailyKeys(data.SeasonPassQuestProgress);
    RemoveDailyKeys(data.SeasonPassQuestClaims);
    return true;
}

void ResetProgressIfNeeded() {
    PlayerData& data = ProcessPlayerData();
    // Both steps run before the test. Joined directly by ||, a season change would skip the day
    // change.
    const bool seasonChanged = ApplySeason(data);
    const bool dayChanged = ApplyDay(data);
    // One save covers both changes. The new season id and day key are already stored when the
    // events go out, so a listener calling QuestRows meets the updated values.
    if (seasonChanged || dayChanged) SaveAndRaiseBoth();
}

bool AreAllLevelRewardsClaimed() {
    // Keeps a table without rewards from counting as completed.
    bool anyConfigured = false;
    for (const PassSeasonRewardRow& row : TableRows<PassSeasonRewardRow>()) {
        const SeasonPassLevelState state = SeasonPass::LevelState(&row);
        const bool free = HasConfiguredReward(row.Reward, row.RewardCount);
        const bool vip = HasConfiguredReward(row.RewardVip, row.RewardVipCount);
        // A configured VIP reward counts even for a player without a pass, so the pass is complete
        // only once that track is claimed too.
        if ((free && !state.NormalClaimed) || (vip && !state.VipClaimed)) return false;
        anyConfigured |= free || vip;
    }
    return anyConfigured;
}

bool GrantReward(const std::string& rewardType, std::int32_t count) {
    // Pass experience is already scaled by the multiplier when it reaches the port; other counts
    // go through unchanged.
    const halvicorn::RewardEntry reward(rewardType, SeasonPass::DisplayRewardCount(rewardType, count), "");
    return QuorbitRewardGrantPort::Instance().TryGrant(reward, GrantSource, "").Succeeded();
}

void ReportQuestProgress(std::string_view questType, std::int32_t amount, bool saveImmediate) {
    // Simulated play must not advance the player's quests.
    if (SimulatorRuntime::Active()) return;
    const halvicorn::ProgressSignal signal(questType, amount, halvicorn::ProgressSource::LivePlay, "");
    if (!signal.IsValid()) return;
    // Comes before progress is read, so the amount counts towards the new day instead of being
    // wiped by a later reset.
    ResetProgressIfNeeded();
    const std::string& type = NormalizedQuestType(signal.Type());
    PlayerData& data = ProcessPlayerData();
    bool changed = false;
    bool claimableChanged = false;
    bool newlyCompleted = false;
    for (const PassSeasonQuestRow& row : TableRows<PassSeasonQuestRow>()) {
        if (NormalizedQuestType(row.QuestType) != type) continue;
        const SeasonPassQuestState before = SeasonPass::QuestState(&row);
        const std::int32_t progress = halvicorn::ProgressMath::AddClamped(before.Progress, signal.Amount());
        // A counter that can rise no further triggers no write.
        if (progress == before.Progress) continue;
        data.SeasonPassQuestProgress.Set(QuestKey(row.QuestNumber), progress);
        const SeasonPassQuestState after = SeasonPass::QuestState(&row);
        changed = true;
        // Tracked apart from completion because claimability also depends on entitlement and
        // earlier claims.
        claimableChanged |= before.IsClaimable != after.IsClaimable;
        newlyCompleted |= !before.IsCompleted && after.IsCompleted;
    }
    if (!changed) return;
    // Writes at once only when a quest was completed; smaller steps just request a save.
    if (saveImmediate && newlyCompleted) {
        halvicorn::Save::SaveAll();
    } else {
        PlayerSaveDirtySignal::Request();
    }
    // Progress alone changes nothing a listener shows until a quest completes.
    if (!newlyCompleted) return;
    SeasonPass::Changed().Raise();
    if (claimableChanged) SeasonPass::ClaimableChanged().Raise();
}

}  // namespace

std::int32_t SeasonPass::Exp() { return std::max(0, ProcessPlayerData().PassExp.Value()); }

std::int32_t SeasonPass::ExpMultiplierPermille() {
    const std::int32_t stored = ProcessPlayerData().PassExpMultiplierPermille.Value();
    // A missing or invalid factor of 0 or less reads as 1000, so experience is never multiplied
    // away.
    return stored <= 0 ? DefaultPermille : stored;
}

bool SeasonPass::VipPassPurchased() { return ProcessPlayerData().VipPassOwned.Value() == 1; }

bool SeasonPass::VipPlusOwned() { return ProcessPlayerData().VipPassPlusOwned.Value() == 1; }

// VIP Plus alone opens the VIP track, but the plain pass does not bring the Plus reclaim.
bool SeasonPass::VipOwned() { return VipPassPurchased() || VipPlusOwned(); }

std::span<const PassSeasonQuestRow> SeasonPass::QuestRows() {
    // Runs before the rows are returned, so states the caller reads from them belong to the
    // current season and day.
    ResetProgressIfNeeded();
    return TableRows<PassSeasonQuestRow>();
}

std::span<const PassSeasonRewardRow> SeasonPass::RewardRows() {
    ResetProgressIfNeeded();
    return TableRows<PassSeasonRewardRow>();
}

SeasonPassQuestState SeasonPass::QuestState(const PassSeasonQuestRow* row) {
    if (!row) return {};
    const PlayerData& data = ProcessPlayerData();
    const std::string& key = QuestKey(row->QuestNumber);
    // Free quests entitle everyone, VIP quests need either pass. A further claim needs both a
    // configured second reward and VIP Plus.
    const halvicorn::QuestClaimState claim(Get(data.SeasonPassQuestProgress, key), row->QuestCount,
                                           Get(data.SeasonPassQuestClaims, key), !row->IsVip || VipOwned(),
                                           row->GetAgainRewardCount > 0, VipPlusOwned());
    return {
        .Row = row,
        .Progress = claim.Progress(),
        .Target = claim.Target(),
        .ClaimedCount = claim.ClaimedCount(),
        .ClaimableCount = claim.ClaimableCount(),
        .IsCompleted = claim.IsCompleted(),
        .IsEntitled = claim.IsEntitled(),
        .HasVipPlusReclaim = claim.HasReclaim(),
        .IsClaimable = claim.IsClaimable(),
    };
}

SeasonPassLevelState SeasonPass::LevelState(const PassSeasonRewardRow* row) {
    if (!row) return {};
    const PlayerData& data = ProcessPlayerData();
    const std::string key = LevelKey(row->PassLevel);
    const std::int32_t required = RequiredExpFor(row->PassLevel);
    // Compares total experience with the cumulative requirement; experience is not spent on
    // reaching a level.
    const bool reached = Exp() >= required;
    const bool normalClaimed = Get(data.SeasonPassRewardClaims, key) > 0;
    const bool vipClaimed = Get(data.SeasonPassVipRewardClaims, key) > 0;
    return {
        .Row = row,
        .RequiredExp = required,
        .IsReached = reached,
        .NormalClaimed = normalClaimed,
        .VipClaimed = vipClaimed,
        .NormalClaimable = reached && !normalClaimed && HasConfiguredReward(row->Reward, row->RewardCount),
        .VipClaimable =
            VipOwned() && reached && !vipClaimed && HasConfiguredReward(row->RewardVip, row->RewardVipCount),
    };
}

std::int32_t SeasonPass::RequiredExpFor(int level) {
    if (level < 2) return 0;
    std::int64_t total = 0;
    // Sums the steps up to the level: with 100 for level 2 and 150 for level 3, level 3 needs 250.
    // Each row is tested by its level, so table order does not matter. Negative steps count as 0,
    // and the 64-bit sum stops at the 32-bit maximum.
    for (const PassSeasonRewardRow& row : TableRows<PassSeasonRewardRow>()) {
        if (row.PassLevel > 1 && row.PassLevel <= level)
            total = std::min<std::int64_t>(MaxInt, total + std::max(0, row.NeedExp));
    }
    return static_cast<std::int32_t>(total);
}

int SeasonPass::MaxLevel() {
    // Even an empty table has level 1.
    int highest = 1;
    for (const PassSeasonRewardRow& row : TableRows<PassSeasonRewardRow>()) highest = std::max(highest, row.PassLevel);
    return highest;
}

std::int32_t SeasonPass::DisplayRewardCount(std::string_view rewardType, std::int32_t count) {
    if (count <= 0) return 0;
    // At 1500 permille, 100 pass experience becomes 150, while 100 gold stays 100.
    return RewardGrantService::IsPassExp(rewardType)
               ? halvicorn::SeasonPassExperience::ApplyMultiplier(count, ExpMultiplierPermille())
               : count;
}

bool SeasonPass::HasClaimableQuestReward() {
    // With this switch off the rows are not fetched, so no reset is applied either.
    if (!SeasonPassConfig::Load()->RedDot.MissionClaimable) return false;
    const std::span<const PassSeasonQuestRow> rows = QuestRows();
    return std::any_of(rows.begin(), rows.end(),
                       [](const PassSeasonQuestRow& row) { return QuestState(&row).IsClaimable; });
}

bool SeasonPass::HasClaimableLevelReward() {
    const SeasonPassRedDotConfig switches = SeasonPassConfig::Load()->RedDot;
    // Taken before RewardRows, which may start a season and clear the passes. LevelState asks for
    // ownership again, so an outdated yes has no effect.
    const bool vipCounts = switches.PaidTrackClaimableWhenOwned && VipOwned();
    const std::span<const PassSeasonRewardRow> rows = RewardRows();
    return std::any_of(rows.begin(), rows.end(), [&](const PassSeasonRewardRow& row) {
        const SeasonPassLevelState state = LevelState(&row);
        return (switches.FreeTrackClaimable && state.NormalClaimable) || (vipCounts && state.VipClaimable);
    });
}

bool SeasonPass::HasClaimableReward() { return HasClaimableQuestReward() || HasClaimableLevelReward(); }

// False while a reset runs, so listeners called by that reset are not offered another.
bool SeasonPass::CanResetCompletedPass() { return !S().resettingCompletedPass && AreAllLevelRewardsClaimed(); }

std::int64_t SeasonPass::SeasonRemainingSeconds() {
    const std::optional<std::int64_t> now = ServerTime::NowOrSynchronize();
    if (!now) return 0;
    // A configured end takes precedence over the start of next month. An end already past gives 0,
    // as does an unknown time.
    const std::int64_t end = SeasonPassConfig::Load()->EndUnixSeconds.value_or(SeasonPassSeason::NextMonthStart(*now));
    return std::max<std::int64_t>(0, end - *now);
}

std::int64_t SeasonPass::DailyQuestRemainingSeconds() {
    const std::optional<std::int64_t> now = ServerTime::NowOrSynchronize();
    if (!now) return 0;
    return halvicorn::DailyPeriod().SecondsUntilNext(halvicorn::UtcTimeFromUnixSeconds(static_cast<double>(*now)));
}

bool SeasonPass::IsLimitedPassProduct(std::string_view productId) {
    return detail::EqualsIgnoringCase(productId, VipProductId) ||
           detail::EqualsIgnoringCase(productId, VipPlusProductId);
}

bool SeasonPass::IsPassProductPurchasedThisSeason(std::string_view productId) {
    // A pass bought last season must be cleared before ownership is read.
    ResetProgressIfNeeded();
    if (detail::EqualsIgnoringCase(productId, VipProductId)) return VipPassPurchased();
    if (detail::EqualsIgnoringCase(productId, VipPlusProductId)) return VipPlusOwned();
    return false;
}

bool SeasonPass::ClaimQuest(int questNumber) {
    const PassSeasonQuestRow* row = GameData::Get<PassSeasonQuestRow>(std::to_string(questNumber));
    if (!row || (row->IsVip && !VipOwned())) return false;
    // Entered before the state is read: a nested call for the same quest stops here, before it
    // could see the reward as still unclaimed.
    const ClaimScope<int> claiming(S().claimingQuests, questNumber);
    if (!claiming.Entered()) return false;
    const SeasonPassQuestState state = QuestState(row);
    if (!state.IsClaimable) return false;
    // With a reward count of 50 and a second count of 20, the first claim pays 50 and a later one
    // 20, both of the same reward type.
    const bool reclaim = state.ClaimedCount > 0 && row->GetAgainRewardCount > 0;
    // Paid before it is marked, so a refused grant leaves the quest claimable.
    if (!GrantReward(row->RewardType, reclaim ? row->GetAgainRewardCount : row->RewardCount)) return false;
    ProcessPlayerData().SeasonPassQuestClaims.Set(QuestKey(row->QuestNumber), state.ClaimedCount + 1);
    SaveAndRaiseBoth();
    return true;
}

std::int32_t SeasonPass::ClaimAllQuests() {
    std::int32_t total = 0;
    std::int32_t claimed = 0;
    // Each pass claims a quest at most once, so quests with a second claim need another pass. The
    // total counts claims, not quests, and a pass that claims nothing ends the loop, which also
    // stops it when grants are refused.
    do {
        claimed = 0;
        for (const PassSeasonQuestRow& row : QuestRows()) {
            if (QuestState(&row).IsClaimable && ClaimQuest(row.QuestNumber)) ++claimed;
        }
        total += claimed;
    } while (claimed > 0);
    return total;
}

bool SeasonPass::ClaimLevelReward(int level, SeasonPassRewardTrack track) {
    const PassSeasonRewardRow* row = GameData::Get<PassSeasonRewardRow>(std::to_string(level));
    if (!row) return false;
    const std::string key = LevelKey(row->PassLevel);
    const bool vip = track == SeasonPassRewardTrack::Vip;
    // The track is part of the key, so "5:Normal" and "5:Vip" do not block each other.
    const ClaimScope<std::string> claiming(S().claimingLevelRewards, key + (vip ? ":Vip" : ":Normal"));
    if (!claiming.Entered()) return false;
    const SeasonPassLevelState state = LevelState(row);
    if (!(vip ? state.VipClaimable : state.NormalClaimable)) return false;
    // As with quests, the claim is recorded only after the grant succeeded.
    if (!GrantReward(vip ? row->RewardVip : row->Reward, vip ? row->RewardVipCount : row->RewardCount)) return false;
    PlayerData& data = ProcessPlayerData();
    (vip ? data.SeasonPassVipRewardClaims : data.SeasonPassRewardClaims).Set(key, 1);
    SaveAndRaiseBoth();
    return true;
}

bool SeasonPass::TryResetCompletedPass() {
    State& state = S();
    if (state.resettingCompletedPass) return false;
    state.resettingCompletedPass = true;
    // Lowers the flag on each way out, early returns and exceptions included.
    struct EndReset {
        State& state;
        ~EndReset() { state.resettingCompletedPass = false; }
    } endReset{state};
    // If a new season has just cleared the claims, the next check fails and the fresh pass is not
    // reset a second time.
    ResetProgressIfNeeded();
    if (!AreAllLevelRewardsClaimed()) return false;
    // Ownership of both passes ends here too, along with experience and multiplier.
    ClearPass(ProcessPlayerData());
    // A claim still running when its mark is cleared is unaffected: its scope later erases a key
    // that is no longer there, which does nothing.
    state.claimingQuests.clear();
    state.claimingLevelRewards.clear();
    SaveAndRaiseBoth();
    return true;
}

void SeasonPass::AddExp(std::int32_t amount, bool applyMultiplier) {
    // Experience can only grow here; zero and negative amounts are ignored without a save.
    if (amount <= 0) return;
    const std::int32_t added =
        applyMultiplier ? halvicorn::SeasonPassExperience::ApplyMultiplier(amount, ExpMultiplierPermille()) : amount;
    // Added in 64 bits and capped, so a total near the 32-bit maximum stays there instead of
    // overflowing.
    ProcessPlayerData().PassExp.SetValue(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{Exp()} + added, 0, MaxInt)));
    SaveAndRaiseBoth();
}

// Only grants ownership, each pass having its own field; ClearPass takes it away.
void SeasonPass::SetVipOwned(bool vipPlus) {
    PlayerData& data = ProcessPlayerData();
    (vipPlus ? data.VipPassPlusOwned : data.VipPassOwned).SetValue(1);
    SaveAndRaiseBoth();
}

void SeasonPass::SetExpMultiplier(float multiplier) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(multiplier > 0)) return;
    // The product in single precision, as the store's tokens carry it; nearbyint rounds ties to even.
    const double rounded = std::nearbyint(static_cast<double>(multiplier * 1000.0f));
    // Clamped before the cast, because converting an out-of-range double to an integer is
    // undefined. A factor of 0.5 gives 500 and is lifted to 1000.
    const auto permille = static_cast<std::int32_t>(std::clamp<double>(rounded, DefaultPermille, MaxInt));
    // The factor only rises within a pass: after 1500, a call with 1.2 changes nothing.
    if (permille <= ExpMultiplierPermille()) return;
    ProcessPlayerData().PassExpMultiplierPermille.SetValue(permille);
    halvicorn::Save::SaveAll();
    // Claimability does not depend on the multiplier, so the second event is not raised.
    Changed().Raise();
}

void SeasonPass::RefreshDailyState() { ResetProgressIfNeeded(); }

// Kills never force a write, even on completion; the reports below do when a quest completes. The
// words are normalised before they are compared with the table.
void SeasonPass::ReportKillEnemy(std::int32_t amount) { ReportQuestProgress("Kill_Enemy", amount, false); }
void SeasonPass::ReportStageClear(std::int32_t amount) { ReportQuestProgress("Stage_Clear", amount, true); }
void SeasonPass::ReportTraining(std::int32_t amount) { ReportQuestProgress("Training", amount, true); }
void SeasonPass::ReportMilkyWay(std::int32_t amount) { ReportQuestProgress("MilkyWay", amount, true); }
void SeasonPass::ReportAdWatch(std::int32_t amount) { ReportQuestProgress("Ad_Watch", amount, true); }
void SeasonPass::ReportDraw(std::int32_t amount) { ReportQuestProgress("Draw", amount, true); }
void SeasonPass::ReportPurchase(std::int32_t amount) { ReportQuestProgress("Purchase", amount, true); }
void SeasonPass::ReportUpgrade(std::int32_t amount) { ReportQuestProgress("Upgrade", amount, true); }

engine::Event<>& SeasonPass::Changed() {
    // Created on first use, so subscribing does not depend on the order of static initialisation.
    static engine::Event<> changed;
    return changed;
}

engine::Event<>& SeasonPass::ClaimableChanged() {
    static engine::Event<> claimableChanged;
    return claimableChanged;
}

void SeasonPass::ResetStatics() {
    // Also empties the text caches, so references from QuestKey or NormalizedQuestType must not be
    // kept across this call.
    S() = State{};
    Changed().Clear();
    ClaimableChanged().Clear();
}

}  // namespace quorbit
