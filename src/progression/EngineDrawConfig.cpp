/*
 * Reads both draw prices through RequirePositive, so a price left at the default 0 throws instead
 * of making draws free.
 */
#include "progression/EngineDrawConfig.h"

#include <string_view>

#include "progression/DrawConfigError.h"

namespace quorbit {
namespace {
constexpr std::string_view Prefix = "Engine draw config requires a positive ";
}

int EngineDrawConfig::EngineCoinCost() const { return RequirePositive(engineCoinCost_, Prefix, "EngineCoinCost"); }
int EngineDrawConfig::StarCost() const { return RequirePositive(starCost_, Prefix, "StarCost"); }

}  // namespace quorbit
