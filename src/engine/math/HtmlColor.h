#pragma once
// Colours written as HTML hex: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (alpha 1 when left out).

#include <optional>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// None for text that is not one of the four forms.
std::optional<Color> TryParseHtmlColor(std::string_view text);

}  // namespace engine
