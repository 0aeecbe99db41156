#pragma once
// One burst of a collect flight: copies of one icon spawned from the interface pool on the reward layer
// in the same frame, each a little off the start and a little later than the one before, flying to one
// end. Only the first copy shows the amount. When the last copy has arrived (a copy that cannot be made
// counts as arrived) the receiver named by the icon bounces and the burst calls back. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "core/numbers/BigNumber.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {

class CollectItemBurst {
public:
    CollectItemBurst() = delete;

    struct Request {
        std::string iconName;
        BigNumber amount;
        // Copies to fly; fewer than 2 fly one.
        int count = 1;
        engine::Vector2 start;
        engine::Vector2 end;
        // The receiver's size, which the copies match when given.
        std::optional<engine::Vector2> targetSize;
        std::function<void()> onCompleted;
    };

    // Without a layer the burst completes at once and nothing flies.
    static void Run(engine::RectTransform* layer, Request request);

    static void ResetStatics();
};

}  // namespace quorbit
