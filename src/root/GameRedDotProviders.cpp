/*
 * Builds a new provider list on each call, so callers share none.
 */
#include "root/GameRedDotProviders.h"

#include <memory>

#include "ui/reddot/MissionClaimableProvider.h"

namespace quorbit {

RedDotManager::ProviderList GameRedDotProviders() { return {std::make_shared<MissionClaimableProvider>()}; }

}  // namespace quorbit
