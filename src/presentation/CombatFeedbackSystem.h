#pragma once
// The small sprite effects that confirm hits: a flash on every damaged target, a larger one when a target
// breaks, a spark where a line attack crosses a target and a spray of coins when a broken target pays.
// One persistent object made on first use from the template "PF_CombatFeedbackSystem"; its effects are
// in-game pooled sprites, within fixed budgets, animated each frame on the combat effect time and given
// back when they end. Callers use the static entry points only. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/numbers/BigNumber.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "presentation/CombatFeedbackEffects.h"

namespace quorbit {

class CombatFeedbackSystem final : public engine::Component {
public:
    static constexpr std::string_view SystemTemplate = "PF_CombatFeedbackSystem";
    static constexpr std::string_view SpriteTemplate = "PF_CombatFeedbackSprite";
    static constexpr std::string_view BurstPoolKey = "CombatFeedback.Burst";
    static constexpr std::string_view LineHitPoolKey = "CombatFeedback.LineHit";
    static constexpr std::string_view CoinPoolKey = "CombatFeedback.Coin";
    static constexpr std::string_view SortingLayerName = "VFX";
    static constexpr int MaxBursts = 48;
    static constexpr int MaxLineHits = 64;
    static constexpr int MaxLineHitsPerFrame = 8;
    static constexpr int MaxCoins = 96;
    static constexpr int MinBreakCoins = 4;
    static constexpr int MaxBreakCoins = 5;
    // Seconds; a coin's after its delay.
    static constexpr float HitLifetime = 0.34f;
    static constexpr float BreakLifetime = 0.54f;
    static constexpr float LineHitLifetime = 0.24f;
    static constexpr float CoinLifetime = 0.78f;
    static constexpr float CoinStagger = 0.035f;

    // A hit burst at the position.
    static void Hit(engine::Vector3 position);
    // A spark across a line attack's direction; at most MaxLineHitsPerFrame requests a frame are served.
    static void LineHit(engine::Vector3 position, engine::Vector3 direction);
    // A break burst, the kill sound (played even without an instance) and, for a reward, a coin spray.
    static void Break(engine::Vector3 position, const BigNumber& reward);
    // Gives back every live effect at once.
    static void ReleaseAll();

    // The live instance, none before the first effect.
    static CombatFeedbackSystem* Current();
    // Live effects, oldest first.
    const std::vector<Burst>& Bursts() const { return bursts_; }
    const std::vector<LineHitSpark>& LineHits() const { return lineHits_; }
    const std::vector<CoinDrop>& Coins() const { return coins_; }

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;

private:
    // The live instance, made from the template when there is none; none when that fails (logged).
    static CombatFeedbackSystem* Instance();

    FeedbackSprite SpawnEffect(const std::string& key, const char* name, const engine::SpriteHandle& sprite,
                               int sortingOrder);
    void SpawnBurst(engine::Vector3 position, bool isBreak);
    void SpawnLineHit(engine::Vector3 position, engine::Vector3 direction);
    void SpawnCoins(engine::Vector3 position);

    std::vector<Burst> bursts_;
    std::vector<LineHitSpark> lineHits_;
    std::vector<CoinDrop> coins_;
    std::int64_t lineHitFrame_ = -1;
    int lineHitFrameCount_ = 0;
    engine::Vector2 coinScaleRange_{0.3f, 0.675f};
};

}  // namespace quorbit
