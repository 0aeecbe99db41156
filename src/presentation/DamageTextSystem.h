#pragma once
// Floating damage numbers over targets, on the HUD's combat text layer, from the interface manager's pool.
// A missing interface manager, HUD or camera shows nothing, silently; so does a HUD without a layer,
// logged when the HUD lacks the child or the layer lacks its canvas. The state lives for the process
// (tests reset it with the statics). Main thread only.

#include <string_view>

#include "core/numbers/BigNumber.h"
#include "engine/math/Vector.h"
#include "world/combat/DamageTextKind.h"

namespace quorbit {

class TargetModel;

class DamageTextSystem {
public:
    DamageTextSystem() = delete;

    static constexpr std::string_view TemplateName = "UI_DamageText";
    static constexpr int PrewarmCount = 64;

    // Once per process, when the layer exists: fills the pool with PrewarmCount hidden numbers.
    static void Prewarm();
    // A number for the amount at the world position, drawn over every other; nothing while suppressed, for
    // a zero amount, or when it cannot be placed.
    static void Show(const BigNumber& amount, const TargetModel* target, engine::Vector3 worldPosition,
                     DamageTextKind kind);
    // While suppressed nothing is shown; suppressing hides and gives back every number shown.
    static void SetSuppressed(bool suppressed);

    static void ResetStatics();
};

}  // namespace quorbit
