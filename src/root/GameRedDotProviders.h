#pragma once
// The game's red-dot condition providers, in registration order, for the service root's red-dot manager.

#include "core/reddot/RedDotManager.h"

namespace quorbit {

// A fresh provider of every badge condition built so far: the missions badge.
RedDotManager::ProviderList GameRedDotProviders();

}  // namespace quorbit
