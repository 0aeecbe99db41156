/*
 * Turns a curve's name into its engine::Ease by position: the index in kNames is the enumeration's
 * value.
 */
#include "framework/ui/detail/EaseName.h"

#include <array>

namespace halvicorn::detail {

namespace {

// In the enumeration's order.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};
// Catches a curve added at the end of only one of the two lists, but not a changed order.
static_assert(static_cast<int>(engine::Ease::InOutBounce) + 1 == static_cast<int>(kNames.size()));

}  // namespace

std::optional<engine::Ease> EaseFromName(std::string_view name) {
    // The match is exact, case included: "OutCubic" is found at index 8, while "outcubic" gives
    // none.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<engine::Ease>(i);
    return std::nullopt;
}

}  // namespace halvicorn::detail
