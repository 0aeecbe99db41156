/*
 * The step finishes immediately, so boot never waits on mediation here.
 */
#include "services/boot/AdMediationBootStep.h"

namespace quorbit {

engine::Task<void> AdMediationBootStep::RunAsync() { co_return; }

}  // namespace quorbit
