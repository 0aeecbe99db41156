/*
 * Turns completed purchases and granted entitlements from the hub into one reward event that
 * carries the SKU's catalogued rewards. Nothing is connected until SetCatalog is first called;
 * from then on both hub events lead to Dispatch, which looks up the SKU and either raises the
 * event or logs that there is nothing to grant. No record is kept of what was announced, so a SKU
 * reported twice is raised twice.
 */
#include "framework/iap/IAPRewards.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/text/Format.h"
#include "framework/iap/IAP.h"

namespace halvicorn {
namespace {

struct State {
    std::shared_ptr<const IAPRewardCatalog> catalog;
    bool wired = false;
    engine::ConnectionId completedConnection = 0;
    engine::ConnectionId grantedConnection = 0;
    IAPRewards::RewardGrantedEvent granted{
        engine::EventGuard::LogAndStop("[Halvicorn.IAP] OnRewardGranted handler threw: ")};
};

State& S() {
    static State state;
    return state;
}

void Dispatch(const std::string& sku, bool isRestore) {
    const std::vector<IAPReward>* rewards = IAPRewards::GetRewards(sku);
    if (!rewards || rewards->empty()) {
        engine::Log::Info("[Halvicorn.IAP] No rewards catalogued for SKU '" + sku +
                          "' — purchase ignored by IAPRewards.");
        return;
    }
    engine::Log::Info(engine::Format("[Halvicorn.IAP] Granting {0} reward(s) for '{1}' (restore={2}).", rewards->size(),
                                     sku, isRestore));
    // The catalog may be replaced by a handler; the list raised stays alive for the whole raise.
    const std::shared_ptr<const IAPRewardCatalog> keepAlive = S().catalog;
    S().granted.Raise(sku, *rewards, isRestore);
}

// Connects once however often the catalog is replaced; a second pair of connections would announce
// each reward twice.
void EnsureWired() {
    State& s = S();
    if (s.wired) return;
    s.wired = true;
    s.completedConnection = IAP::OnPurchaseCompleted().Add([](const std::optional<PurchaseResult>& result) {
        if (result) Dispatch(result->Sku, result->IsRestore);
    });
    // An entitlement arrives without a purchase result, so it is passed on as a restore.
    s.grantedConnection = IAP::OnEntitlementGranted().Add([](const std::string& sku) { Dispatch(sku, true); });
}

ENGINE_REGISTER_STATICS(Framework, &IAPRewards::ResetStatics);

}  // namespace

const std::shared_ptr<const IAPRewardCatalog>& IAPRewards::Catalog() { return S().catalog; }

void IAPRewards::SetCatalog(std::shared_ptr<const IAPRewardCatalog> catalog) {
    S().catalog = std::move(catalog);
    // A null catalog connects as well; purchases are then logged as having no rewards.
    EnsureWired();
}

// The pointer reaches into the current catalog, so a caller that keeps it across a SetCatalog must
// hold a copy of Catalog(), as Dispatch does.
const std::vector<IAPReward>* IAPRewards::GetRewards(std::string_view sku) {
    if (!S().catalog) return nullptr;
    const IAPRewardEntry* entry = S().catalog->Find(sku);
    return entry ? &entry->Rewards : nullptr;
}

IAPRewards::RewardGrantedEvent& IAPRewards::OnRewardGranted() { return S().granted; }

void IAPRewards::ResetStatics() {
    State& s = S();
    // If the hub was reset first, its events are already empty and these ids match nothing.
    // Clearing the flag below lets the next SetCatalog connect again.
    if (s.wired) {
        IAP::OnPurchaseCompleted().Remove(s.completedConnection);
        IAP::OnEntitlementGranted().Remove(s.grantedConnection);
    }
    s.wired = false;
    s.catalog.reset();
    s.granted.Clear();
}

}  // namespace halvicorn
