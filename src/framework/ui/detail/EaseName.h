#pragma once
// Ease curves by the names templates give them ("OutCubic").

#include <optional>
#include <string_view>

#include "engine/tween/Ease.h"

namespace halvicorn::detail {

// The curve with the name; none for an unknown name.
std::optional<engine::Ease> EaseFromName(std::string_view name);

}  // namespace halvicorn::detail
