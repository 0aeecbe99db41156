#pragma once
// The offline duties of the app's lifecycle until the automatic saver takes them over. Going to the
// background or quitting: the offline eligibility flag (going to the background only: the current mode
// is the idle stage), the server time as the last-seen time, a save, and the offline notifications
// planned. Coming back: the notifications withdrawn, then with a trusted server time the time away
// replayed, the last-seen time moved to now, a save, the red dots refreshed and, when there was
// progress, OfflineProgress::NotifyResumed. Main thread only.

namespace quorbit::OfflineAppLifecycle {

// Subscribes to the app's pause and quit signals once the start-up step (PlayerBootStep) has run; the
// statics reset drops the subscriptions.
void Install();

}  // namespace quorbit::OfflineAppLifecycle
