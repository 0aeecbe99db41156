#pragma once
// The offline duties of the app's lifecycle until the automatic saver takes them over. Going to the
// background or quitting: the offline eligibility flag (going to the background only: the current mode
// is the idle stage), the server time as the last-seen time, a save, and the offline notifications
// planned. Coming back: the notifications withdrawn, then with a trusted server time the time away
// replayed, the last-seen time moved to now, a save, the red dots refreshed and, when there was
// progress, OfflineProgress::NotifyResumed. Main thread only.

namespace quorbit::OfflineAppLifecycle {

// Once the start-up step (PlayerBootStep) has run: subscribes to the app's pause and quit signals, and
// withdraws the notifications as coming back does, since the start is an opening too. The statics reset
// drops the subscriptions.
void Install();

}  // namespace quorbit::OfflineAppLifecycle
