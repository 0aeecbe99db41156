#pragma once
// A placement: free text naming where in the game an advert is shown ("flying_reward_box"). It travels
// with every show request and comes back with the provider's events; none when an event carries none,
// which every consumer takes as belonging to its own request.

#include <optional>
#include <string>

namespace halvicorn {

using AdPlacement = std::optional<std::string>;

}  // namespace halvicorn
