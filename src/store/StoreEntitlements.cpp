/*
 * Answers ownership questions through a process-wide pair of callbacks that Install fills in.
 * Readers fetch the callbacks on every call and cache nothing, so a new answer counts at once;
 * Changed tells listeners when to ask again.
 */
#include "store/StoreEntitlements.h"

#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

StoreEntitlementSource& Installed() {
    static StoreEntitlementSource source;
    return source;
}

engine::Event<>& ChangedEvent() {
    static engine::Event<> changed{engine::EventGuard::LogAndContinue("[StoreEntitlements] Change handler failed: ")};
    return changed;
}

void ResetStatics() {
    // Drops both callbacks, so the queries fall back to false and 0 until the next Install.
    Installed() = {};
    ChangedEvent().Clear();
}
ENGINE_REGISTER_STATICS(Game, ResetStatics);

}  // namespace

void StoreEntitlements::Install(StoreEntitlementSource source) {
    StoreEntitlementSource& installed = Installed();
    // Each callback is replaced separately, so one call may supply ownership and a later one the
    // star rate without erasing the first.
    if (source.isOwned) installed.isOwned = std::move(source.isOwned);
    if (source.autoStarPerMinute) installed.autoStarPerMinute = std::move(source.autoStarPerMinute);
    ChangedEvent().Raise();
}

engine::Event<>& StoreEntitlements::Changed() { return ChangedEvent(); }

bool StoreEntitlements::IsOwned(std::string_view productId) {
    const auto& answer = Installed().isOwned;
    return answer && answer(productId);
}

bool StoreEntitlements::HasAutoStarIncome() { return IsOwned(AdRemoveProductId) || IsOwned(AdRemovePlusProductId); }

int StoreEntitlements::AutoStarPerMinute() {
    const auto& answer = Installed().autoStarPerMinute;
    return answer ? answer() : 0;
}

}  // namespace quorbit
