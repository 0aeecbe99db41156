#pragma once
// What the game reads of the player's store products. Least form until the store lands: the store will
// install its answers as it starts; until then nothing is owned and no star income is paid.

#include <functional>
#include <string_view>

#include "engine/core/Event.h"

namespace quorbit {

struct StoreEntitlementSource {
    // The product is owned.
    std::function<bool(std::string_view productId)> isOwned;
    // Stars per minute of the owned advert-removal products.
    std::function<int()> autoStarPerMinute;
};

class StoreEntitlements {
public:
    static constexpr std::string_view AdRemoveProductId = "vr_ad_remove";
    static constexpr std::string_view AdRemovePlusProductId = "vr_ad_remove_plus";

    StoreEntitlements() = delete;

    // Replaces the answers given; an empty function keeps its default. Raises Changed.
    static void Install(StoreEntitlementSource source);
    // What the player owns may have changed.
    static engine::Event<>& Changed();

    // false until installed.
    static bool IsOwned(std::string_view productId);
    // One of the advert-removal products is owned.
    static bool HasAutoStarIncome();
    // 0 until installed.
    static int AutoStarPerMinute();
};

}  // namespace quorbit
