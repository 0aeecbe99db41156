/*
 * Holds the SKUs in flight in one static set that is parsed from the preference store on first
 * access and read from memory afterwards. The mutators go through Set(), so the stored entries are
 * loaded before anything is changed, and they write the whole set back only when it really
 * changed.
 */
#include "framework/iap/detail/PendingPurchases.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "platform/prefs/Prefs.h"

namespace halvicorn::detail {
namespace {

std::optional<SkuSet>& Loaded() {
    static std::optional<SkuSet> set;
    return set;
}

SkuSet& Set() {
    std::optional<SkuSet>& set = Loaded();
    // An empty optional means "not loaded yet", which differs from a loaded set without SKUs; the
    // latter is not parsed again.
    if (!set) set = ParseSkuSet(platform::Prefs::GetString(PendingPurchases::PrefsKey, ""));
    return *set;
}

ENGINE_REGISTER_STATICS(Framework, &PendingPurchases::ResetStatics);

}  // namespace

const SkuSet& PendingPurchases::Snapshot() { return Set(); }

bool PendingPurchases::IsPending(std::string_view sku) { return !sku.empty() && Set().contains(sku); }

void PendingPurchases::MarkPending(std::string_view sku) {
    if (sku.empty()) return;
    if (Set().emplace(sku).second) Save();
}

void PendingPurchases::MarkResolved(std::string_view sku) {
    if (sku.empty()) return;
    const auto found = Set().find(sku);
    if (found == Set().end()) return;
    Set().erase(found);
    Save();
}

void PendingPurchases::DropAllBut(const SkuSet& stillPending) {
    bool dropped = false;
    for (auto it = Set().begin(); it != Set().end();) {
        if (stillPending.contains(*it)) {
            ++it;
            continue;
        }
        engine::Log::Warning("[Halvicorn.IAP] Pending purchase of '" + *it +
                             "' dropped: the store no longer reports it in flight.");
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns. Saving
        // waits until the loop ends, giving one write however many SKUs went.
        it = Set().erase(it);
        dropped = true;
    }
    if (dropped) Save();
}

void PendingPurchases::Clear() {
    if (Set().empty()) return;
    Set().clear();
    Save();
}

void PendingPurchases::Save() {
    platform::Prefs::SetString(PrefsKey, JoinSkuSet(Set()));
    (void)platform::Prefs::Flush();  // a failed flush is logged by the store and retried on the next one
}

// Nothing needs saving first, since each change was already written when it was made.
void PendingPurchases::ResetStatics() { Loaded().reset(); }

}  // namespace halvicorn::detail
