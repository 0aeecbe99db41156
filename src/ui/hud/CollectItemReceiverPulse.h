#pragma once
// The bounce of a counter that a collect flight reached: up to 1.08 times its scale and back, on
// unscaled time. Every bounce starts from the scale the target had at its first one, so bounces in quick
// succession restart and never grow it. Main thread only.

#include "engine/ui/RectTransform.h"

namespace quorbit {

class CollectItemReceiverPulse {
public:
    CollectItemReceiverPulse() = delete;

    // Nothing for none.
    static void Play(engine::RectTransform* target);

    static void ResetStatics();
};

}  // namespace quorbit
