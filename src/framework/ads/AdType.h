#pragma once
// The four advert formats; the value is also the index of the format's provider slot.

#include <cstdint>
#include <string>

namespace halvicorn {

enum class AdType : std::int32_t {
    Banner = 0,
    Interstitial = 1,
    Rewarded = 2,
    AppOpen = 3,
};

// Number of formats, and of provider slots.
inline constexpr int AdTypeCount = 4;

// True for the four formats.
constexpr bool IsValidAdType(AdType type) {
    return static_cast<std::int32_t>(type) >= 0 && static_cast<std::int32_t>(type) < AdTypeCount;
}

// "Banner", "Interstitial", "Rewarded" or "AppOpen"; the number as text for any other value.
std::string AdTypeName(AdType type);

}  // namespace halvicorn
