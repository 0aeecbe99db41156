#pragma once
// The revenue of one paid impression, as a provider reports it.

#include <optional>
#include <string>

#include "framework/ads/AdPlacement.h"
#include "framework/ads/AdType.h"

namespace halvicorn {

struct AdRevenueEvent {
    AdType Type = AdType::Banner;         // the format that earned the revenue
    std::optional<std::string> AdUnitId;  // the provider's unit identifier; may be none or empty
    std::string Network;                  // the network that served the impression
    AdPlacement Placement;                // the placement of the show request
    double Revenue = 0;                   // earned by this impression, in Currency
    std::string Currency;                 // ISO currency code ("USD")
};

}  // namespace halvicorn
