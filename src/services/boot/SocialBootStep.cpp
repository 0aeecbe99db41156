/*
 * Polls once per frame; an attempt that has already finished costs no frame.
 */
#include "services/boot/SocialBootStep.h"

#include "engine/async/NextFrame.h"
#include "online/SocialManager.h"

namespace quorbit {

engine::Task<void> SocialBootStep::RunAsync() {
    while (!SocialManager::SignInAttemptFinished()) co_await engine::NextFrame();
}

}  // namespace quorbit
