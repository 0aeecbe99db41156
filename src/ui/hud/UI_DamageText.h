#pragma once
// One floating damage number on the combat text layer. Play styles it by the damage kind and the hit's
// share of the target's maximum hit points; the number then rises, drifts sideways, pops, shrinks and fades
// on unscaled time, its pose computed each frame from the time elapsed, and gives itself back to the
// interface pool at the end of its life (deactivates without an interface manager). Text and colour are
// written once per hit. Parts: the text "txtDamage" and the critical icon "imgCrit" (each logged and
// skipped when missing) and the object's own canvas group and rect. Its random draws come from the
// engine's shared generator.

#include <string_view>

#include <nlohmann/json.hpp>

#include "core/numbers/BigNumber.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "presentation/CombatHudViews.h"
#include "world/combat/DamageTextKind.h"

namespace quorbit {

class TargetModel;

class UI_DamageText final : public halvicorn::UIBase, public IDamageTextView {
public:
    // The normal style's life (unscaled seconds) and rise (layer units).
    static constexpr float Lifetime = 0.72f;
    static constexpr float RiseDistance = 72;

    // One look of a number, by the kind it resolves to.
    struct DamageTextStyle {
        engine::Color Color;
        float StartScale;
        std::string_view Prefix;  // put before the number
        float Lifetime;           // unscaled seconds
        float RiseDistance;       // layer units
        float Wobble;             // layer units of sideways shake
        // Range of the random upward start offset (layer units).
        float StartYOffsetMin, StartYOffsetMax;
        // Range of the random sideways drift, either way (layer units).
        float SideDrift;
        bool ShowCriticalIcon;
    };

    // Starts the number at the layer-local position: its style, its random scale, start offset and drift,
    // its text and the pose at the start of its life.
    void Play(const BigNumber& amount, const TargetModel* target, engine::Vector2 anchoredPosition,
              DamageTextKind kind) override;
    // Invisible and idle: not playing, alpha 0, the critical icon hidden.
    void HideForPool() override;

    bool IsPlaying() const { return _playing; }

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnInitialize() override;
    void Update() override;
    void OnRelease() override;

private:
    // An explicit kind stays; Auto is Normal without a target, Finisher on a broken one, Heavy for a hit of
    // at least 18 % of its maximum hit points, else Normal.
    static DamageTextKind ResolveKind(const BigNumber& amount, const TargetModel* target, DamageTextKind kind);
    // The resolved kind's style; a Normal hit of at least 6 % of its target's maximum is the brighter one.
    static DamageTextStyle StyleFor(const BigNumber& amount, const TargetModel* target, DamageTextKind kind);
    // The pose t (0..1) into the life: position, scale and alpha.
    void Apply(float t);
    void Release();

    engine::Ref<halvicorn::UI_Text> _text;
    engine::Ref<halvicorn::UI_Image> _icon;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _targetRect;
    engine::Vector2 _start;
    engine::Vector2 _drift;
    engine::Color _baseColor;
    float _baseScale = 1;
    float _lifetime = Lifetime;
    float _wobble = 0;
    float _elapsed = 0;
    bool _playing = false;
};

}  // namespace quorbit
