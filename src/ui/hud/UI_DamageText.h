#pragma once
// One floating damage number. Least form until the HUD lands: it shows the number at its place for a
// fixed time on the unscaled clock, then gives itself back to the interface pool; style and motion
// come with the HUD.

#include <nlohmann/json.hpp>

#include "core/numbers/BigNumber.h"
#include "engine/math/Vector.h"
#include "framework/ui/UIBase.h"
#include "presentation/CombatHudViews.h"
#include "world/combat/DamageTextKind.h"

namespace quorbit {

class TargetModel;

class UI_DamageText final : public halvicorn::UIBase, public IDamageTextView {
public:
    // Real seconds a number stays.
    static constexpr double Lifetime = 0.8;

    void Play(const BigNumber& amount, const TargetModel* target, engine::Vector2 anchoredPosition,
              DamageTextKind kind) override;
    void HideForPool() override;

    bool Visible() const { return visible_; }
    const BigNumber& Amount() const { return amount_; }
    DamageTextKind Kind() const { return kind_; }

    void SetFields(const nlohmann::json& fields) { (void)fields; }

private:
    BigNumber amount_;
    DamageTextKind kind_ = DamageTextKind::Auto;
    bool visible_ = false;
    engine::RoutineHandle life_;
};

}  // namespace quorbit
