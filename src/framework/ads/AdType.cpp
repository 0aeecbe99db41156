/*
 * Turns an advert format into readable text for logs, object names and cooldown keys.
 */
#include "framework/ads/AdType.h"

namespace halvicorn {

std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Rewarded:
            return "Rewarded";
        case AdType::AppOpen:
            return "AppOpen";
    }
    // Reached by a value cast from outside the enum, so 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace halvicorn
