#pragma once
// The ad-removal flag: read once from the preference store, then held for the process. Reached through
// Ads; main thread only.

#include <string_view>

#include "engine/core/Event.h"

namespace halvicorn::detail {

class AdGate {
public:
    // Guarded: a throwing handler is logged, the handlers after it are skipped, and the flag stays changed.
    using RemovedEvent = engine::Event<bool>;

    // A 32-bit integer in the preference store; 1 means removed, anything else not.
    static constexpr std::string_view PrefsKey = "Halvicorn.Ads.IsRemoved";

    AdGate() = delete;

    // Whether ads are removed; the stored value is read at the first question.
    static bool IsRemoved();
    // Changes the flag and raises OnRemoveAdsChanged; a value equal to the flag does nothing. With persist,
    // the value is stored as 1 or 0 and the store is flushed at once.
    static void SetRemoveAds(bool removed, bool persist);
    static RemovedEvent& OnRemoveAdsChanged();

    // Forgets the flag (the store is read again) and drops every subscriber.
    static void ResetStatics();
};

}  // namespace halvicorn::detail
