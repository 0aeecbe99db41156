#include "progression/OfflineProgressSessionEligibility.h"

#include "platform/prefs/Prefs.h"

namespace quorbit {

void OfflineProgressSessionEligibility::Record(bool idleStageActive) {
    platform::Prefs::SetInt(PreferenceKey, idleStageActive ? 1 : 0);
    (void)platform::Prefs::Flush();  // a failed flush is logged and retried by the next one
}

bool OfflineProgressSessionEligibility::WasIdleWhenBackgrounded() {
    return platform::Prefs::GetInt(PreferenceKey, 1) == 1;
}

}  // namespace quorbit
