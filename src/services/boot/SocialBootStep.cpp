#include "services/boot/SocialBootStep.h"

#include "engine/async/NextFrame.h"
#include "online/SocialManager.h"

namespace quorbit {

HALVICORN_BOOT_STEP(SocialBootStep, .Order = 6);

engine::Task<void> SocialBootStep::RunAsync() {
    while (!SocialManager::SignInAttemptFinished()) co_await engine::NextFrame();
}

}  // namespace quorbit
