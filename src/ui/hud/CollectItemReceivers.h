#pragma once
// Where a currency's collect flight lands and which counter bounces when it has: the winning enabled info
// bar, else the HUD's named bar under the interface root ("UI_InfoBar_Top" for gold, "UI_InfoBar_Bottom"
// for stars and engine coins) while it is active. Main thread only.

#include <optional>
#include <string_view>

#include "core/currency/CurrencyType.h"
#include "engine/math/Vector.h"

namespace quorbit {

// A receiver's icon: its centre in the reward layer and its own width and height.
struct ReceiverTarget {
    engine::Vector2 Position;
    engine::Vector2 Size;
};

class CollectItemReceivers {
public:
    CollectItemReceivers() = delete;

    // None when no bar of the currency shows or the reward layer is missing.
    static std::optional<ReceiverTarget> Find(CurrencyType currency);
    // Bounces the whole bar of the currency that the icon name stands for, if one shows.
    static void Bounce(std::string_view iconName);
};

}  // namespace quorbit
