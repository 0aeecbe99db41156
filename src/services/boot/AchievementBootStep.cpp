/*
 * Syncs achievements at once when the player is signed in, otherwise leaves a handler that does it
 * at the next sign-in. The id in pendingSync links the two moments, letting the handler
 * unsubscribe itself.
 */
#include "services/boot/AchievementBootStep.h"

#include "engine/core/Statics.h"
#include "online/SocialManager.h"
#include "services/AchievementEvents.h"

namespace quorbit {
namespace {

// The one-shot sign-in handler's subscription; zero when none is held.
engine::ConnectionId pendingSync = 0;

void SyncOnFirstSignIn() {
    // Running the step again replaces the waiting handler, so one sign-in does not sync twice.
    if (pendingSync != 0) SocialManager::Authenticated().Remove(pendingSync);
    pendingSync = SocialManager::Authenticated().Add([] {
        SocialManager::Authenticated().Remove(pendingSync);
        pendingSync = 0;
        AchievementEvents::SyncCurrentProgress();
    });
}

void ResetPendingSync() { pendingSync = 0; }

}  // namespace

engine::Task<void> AchievementBootStep::RunAsync() {
    AchievementEvents::Initialize();
    if (SocialManager::IsAuthenticated())
        AchievementEvents::SyncCurrentProgress();
    else
        SyncOnFirstSignIn();
    co_return;
}

ENGINE_REGISTER_STATICS(Game, &ResetPendingSync);

}  // namespace quorbit
