/*
 * Takes a reward through opening, base, optional bonus and completion, keeping its state as
 * integers under fixed keys of the player document. TryBegin saves the intent and then pays the
 * base, TryClaim pays what is still owed, and Complete removes the keys. Each phase is paid
 * through Pay, whose flag stops a second payment. Later steps name the settlement by id and look
 * it up with PendingWithId, so an outdated id changes nothing. RecoverGuaranteedReward finishes a
 * settlement left by an earlier session.
 */
#include "progression/ContentRewardSettlement.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"
#include "progression/RewardGrantService.h"

namespace quorbit {
namespace {

// These strings are the names under which saves hold a settlement. Changing one cuts off
// settlements already saved, and a changed BaseGranted or BonusGranted key would let a paid phase
// be paid again.
const std::string ActiveKey = "ContentRewardSettlement:Active";
const std::string IdKey = "ContentRewardSettlement:Id";
const std::string NextIdKey = "ContentRewardSettlement:NextId";
const std::string CurrencyKey = "ContentRewardSettlement:Currency";
const std::string BaseAmountKey = "ContentRewardSettlement:BaseAmount";
const std::string MultiplierKey = "ContentRewardSettlement:Multiplier";
const std::string BaseGrantedKey = "ContentRewardSettlement:BaseGranted";
const std::string BonusGrantedKey = "ContentRewardSettlement:BonusGranted";

// The id waiting for the result panel, 0 for none. It lives in memory only, so a restart forgets
// it while the settlement itself stays saved.
std::int32_t preparedResultPanelId = 0;

ENGINE_REGISTER_STATICS(Game, &ContentRewardSettlement::ResetStatics);

PlayerData::IntMap& State() { return ProcessPlayerData().PermanentUnlocks; }

// 0 when missing.
std::int32_t Read(const std::string& key) {
    std::int32_t value = 0;
    State().TryGetValue(key, value);
    return value;
}

// The last id handed out moves on, wrapping to 1; saved with the settlement it opens.
std::int32_t NextId() {
    // A negative saved number counts as 0, so the id handed out is at least 1, as TryGetPending
    // requires.
    const std::int32_t last = std::max(0, Read(NextIdKey));
    const std::int32_t next = last == std::numeric_limits<std::int32_t>::max() ? 1 : last + 1;
    State().Set(NextIdKey, next);
    return next;
}

std::optional<ContentRewardSettlementSnapshot> PendingWithId(std::int32_t settlementId) {
    std::optional<ContentRewardSettlementSnapshot> pending = ContentRewardSettlement::TryGetPending();
    if (settlementId <= 0 || !pending || pending->Id != settlementId) return std::nullopt;
    return pending;
}

// Pays `amount` of the settlement's currency and records the phase in the same save.
bool Pay(const ContentRewardSettlementSnapshot& settlement, std::int32_t amount, const std::string& phaseKey,
         std::string_view context) {
    // A refused grant returns before the flag is set, so the phase stays owed and can be tried
    // again. An amount of 0, as for the bonus at multiplier 1, needs no grant and is just marked
    // paid.
    if (amount > 0 && !RewardGrantService::TryGrant(EnumName(settlement.Currency), amount, false, context)) {
        return false;
    }
    // The flag belongs between the grant and the save. Saved before the grant, it could lose the
    // payment in a crash; saved after, it could let the payment happen twice.
    State().Set(phaseKey, 1);
    halvicorn::Save::SaveAll();
    return true;
}

bool TryGrantBase(std::int32_t settlementId) {
    const std::optional<ContentRewardSettlementSnapshot> pending = PendingWithId(settlementId);
    if (!AccountRuntimeGate::MutationAllowed() || !pending) return false;
    // A base already paid counts as success, which lets TryClaim and recovery ask for it again
    // after TryBegin.
    return pending->BaseGranted || Pay(*pending, pending->BaseAmount, BaseGrantedKey, "content_settlement_base");
}

// Does not look at the base itself; TryClaim keeps the order by paying the base first.
bool TryGrantBonus(std::int32_t settlementId) {
    const std::optional<ContentRewardSettlementSnapshot> pending = PendingWithId(settlementId);
    if (!AccountRuntimeGate::MutationAllowed() || !pending) return false;
    return pending->BonusGranted ||
           Pay(*pending, pending->BonusAmount(), BonusGrantedKey, "content_settlement_ad_bonus");
}

}  // namespace

std::optional<ContentRewardSettlementSnapshot> ContentRewardSettlement::TryGetPending() {
    if (Read(ActiveKey) <= 0) return std::nullopt;
    const std::int32_t id = Read(IdKey);
    const std::int32_t currency = Read(CurrencyKey);
    const std::int32_t baseAmount = Read(BaseAmountKey);
    // The saved number is checked against the enumeration before the cast below, so no snapshot
    // carries a currency without a name.
    if (id <= 0 || baseAmount <= 0 || !IsEnumMember<CurrencyType>(currency)) return std::nullopt;
    return ContentRewardSettlementSnapshot{.Id = id,
                                           .Currency = static_cast<CurrencyType>(currency),
                                           .BaseAmount = baseAmount,
                                           .RewardMultiplier = std::max(1, Read(MultiplierKey)),
                                           .BaseGranted = Read(BaseGrantedKey) > 0,
                                           .BonusGranted = Read(BonusGrantedKey) > 0};
}

bool ContentRewardSettlement::Matches(std::int32_t settlementId) { return PendingWithId(settlementId).has_value(); }

std::optional<ContentRewardSettlementSnapshot> ContentRewardSettlement::TryBegin(CurrencyType currency,
                                                                                 std::int32_t baseAmount,
                                                                                 std::int32_t rewardMultiplier) {
    if (baseAmount <= 0 || !AccountRuntimeGate::MutationAllowed()) return std::nullopt;
    if (const std::optional<ContentRewardSettlementSnapshot> older = TryGetPending()) {
        // The keys have room for one settlement, so the older one must have its base paid before
        // they are overwritten; going on after a failure would lose that reward.
        if (!TryGrantBase(older->Id)) return std::nullopt;
        Complete(older->Id);
    }

    const std::int32_t id = NextId();
    PlayerData::IntMap& state = State();
    state.Set(ActiveKey, 1);
    state.Set(IdKey, id);
    state.Set(CurrencyKey, static_cast<std::int32_t>(currency));
    state.Set(BaseAmountKey, baseAmount);
    state.Set(MultiplierKey, std::max(1, rewardMultiplier));
    // Both flags are cleared explicitly, because keys that form no valid settlement are not
    // removed above. A leftover 1 would make the new base count as paid.
    state.Set(BaseGrantedKey, 0);
    state.Set(BonusGrantedKey, 0);
    // The intent is on disk before any currency moves.
    halvicorn::Save::SaveAll();
    // The result is not needed: if the grant fails, the settlement stays pending, the snapshot
    // read next shows BaseGranted false, and TryClaim or recovery can try again.
    TryGrantBase(id);
    return TryGetPending();
}

bool ContentRewardSettlement::TryClaim(std::int32_t settlementId, bool includeBonus) {
    if (!AccountRuntimeGate::MutationAllowed() || !Matches(settlementId)) return false;
    const bool baseGranted = TryGrantBase(settlementId);
    // The condition is the base and the request together, so a failed base returns false without
    // touching the bonus. False can also mean that the base was paid and only the bonus failed.
    return baseGranted && includeBonus ? TryGrantBonus(settlementId) : baseGranted;
}

bool ContentRewardSettlement::Complete(std::int32_t settlementId) {
    const std::optional<ContentRewardSettlementSnapshot> pending = PendingWithId(settlementId);
    // An unpaid base blocks closing, while an unpaid bonus does not and is given up here.
    if (!AccountRuntimeGate::MutationAllowed() || !pending || !pending->BaseGranted) return false;
    // NextIdKey is left out on purpose: if numbering began again at 1, an id still held from an
    // older settlement could match a new one.
    for (const std::string* key :
         {&ActiveKey, &IdKey, &CurrencyKey, &BaseAmountKey, &MultiplierKey, &BaseGrantedKey, &BonusGrantedKey}) {
        State().Remove(*key);
    }
    halvicorn::Save::SaveAll();
    return true;
}

bool ContentRewardSettlement::RecoverGuaranteedReward() {
    const std::optional<ContentRewardSettlementSnapshot> pending = TryGetPending();
    if (!pending) return true;
    // The result can be ignored because Complete reads the saved flag afresh and refuses while the
    // base is unpaid.
    TryGrantBase(pending->Id);
    return Complete(pending->Id);
}

void ContentRewardSettlement::MarkPreparedForResultPanel(std::int32_t settlementId) {
    preparedResultPanelId = Matches(settlementId) ? settlementId : 0;
}

std::optional<ContentRewardSettlementSnapshot> ContentRewardSettlement::TryTakePreparedForResultPanel(
    CurrencyType currency, std::int32_t baseAmount, std::int32_t rewardMultiplier) {
    // The id is cleared before any check, so a panel that does not match uses it up too, and a
    // second call gets none.
    std::optional<ContentRewardSettlementSnapshot> prepared = PendingWithId(std::exchange(preparedResultPanelId, 0));
    // A negative base from the panel counts as 0, which never matches, since a pending base is at
    // least 1.
    if (!prepared || prepared->Currency != currency || prepared->BaseAmount != std::max(0, baseAmount)) {
        return std::nullopt;
    }
    const std::int32_t multiplier = std::max(1, rewardMultiplier);
    if (prepared->RewardMultiplier == multiplier) return prepared;
    if (!AccountRuntimeGate::MutationAllowed()) return std::nullopt;
    // Saved with the bonus when it is paid; until then a crash only drops the bonus, as any restart does.
    State().Set(MultiplierKey, multiplier);
    // The snapshot was read before the key changed, so its copy must follow. With base 100, going
    // from multiplier 2 to 3 raises BonusAmount from 100 to 200.
    prepared->RewardMultiplier = multiplier;
    return prepared;
}

void ContentRewardSettlement::ResetStatics() { preparedResultPanelId = 0; }

}  // namespace quorbit
