#pragma once
// One reward icon with its amount. As a flight it travels from a start to an end point of its parent
// layer along a curve (a quadratic Bézier walked with a smoothstep), popping up at the start and scaling
// towards its end scale, on unscaled time; on arrival it calls back once and goes back to the interface
// pool. As a static cell (the SetReward family) it just shows the icon and the amount. Only the first
// copy of a burst shows a number: a zero amount hides the text. Its graphics never catch touches.
// Reward rows share its pool and resize it, so going back to the pool puts its authored layout back.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/currency/CurrencyType.h"
#include "core/numbers/BigNumber.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"

namespace quorbit {

class UI_CollectItem final : public halvicorn::UIBase {
public:
    static constexpr float DefaultDuration = 0.62f;
    static constexpr float DefaultArcHeight = 120;

    // Starts a flight between layer-local points after `delay` real seconds. With matchTargetSize and a
    // target size the icon keeps the scale that fits it into that size; otherwise it starts at a random
    // 0.72 to 0.92 and shrinks to 62 % of that. Draws from the shared random source: the scale (only
    // without matching), the side of the curve, then its height.
    void Play(engine::SpriteHandle icon, const BigNumber& amount, engine::Vector2 start, engine::Vector2 end,
              float delay, float duration, std::optional<engine::Vector2> targetSize = std::nullopt,
              bool matchTargetSize = false);
    // Called once when the flight arrives, before the icon goes back to the pool.
    void SetArriveCallback(std::function<void()> callback) { onArrived_ = std::move(callback); }
    bool Playing() const { return playing_; }

    // A static cell: stops any flight and shows the icon and amount at scale 1. The int forms count an
    // amount of 0 or less as zero.
    void SetReward(engine::SpriteHandle icon, const BigNumber& amount);
    void SetReward(engine::SpriteHandle icon, int amount);
    // The currency's plain icon.
    void SetReward(CurrencyType type, int amount);
    // The icon of that name.
    void SetReward(const std::string& iconName, int amount);
    // The currency's larger content reward image.
    void SetContentReward(CurrencyType type, int amount);
    // SetReward, the text written "x" + the amount when it is above 0.
    void SetRewardMultiplier(engine::SpriteHandle icon, int amount);

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnInitialize() override;
    void Update() override;
    // A released icon never calls back and takes back its authored rect and amount font.
    void OnRelease() override;

private:
    // What a reward row changes on a cell, as the template authored it.
    struct AuthoredLayout {
        struct Font {
            bool autoSize = false;
            float size = 0;
            float sizeMin = 0;
            float sizeMax = 0;
        };
        engine::Vector2 anchorMin;
        engine::Vector2 anchorMax;
        engine::Vector2 pivot;
        engine::Vector2 sizeDelta;
        std::optional<Font> amountFont;
    };

    void RecordAuthoredLayout();
    void RestoreAuthoredLayout();
    void Show(const engine::SpriteHandle& icon, const BigNumber& amount);
    // The pose at flight progress t in [0, 1].
    void Apply(float t);
    // The uniform scale that fits the rect into targetSize, within 0.12 to 1.5; 1 without sizes.
    engine::Vector2 TargetScale(engine::Vector2 targetSize);
    void Arrive();

    engine::Ref<halvicorn::UI_Image> icon_;
    engine::Ref<halvicorn::UI_Text> amount_;
    engine::Vector2 start_;
    engine::Vector2 control_;
    engine::Vector2 end_;
    engine::Vector2 startScale_{1, 1};
    engine::Vector2 endScale_{1, 1};
    float duration_ = DefaultDuration;
    float elapsed_ = 0;  // negative while the start delay runs
    std::function<void()> onArrived_;
    bool playing_ = false;
    std::optional<AuthoredLayout> authored_;
};

}  // namespace quorbit
