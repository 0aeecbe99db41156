/*
 * Spawns pooled sprites for hits, line hits and breaks and animates them until they end. A static
 * entry point gets the single instance, making it from its template when none is live; a spawn
 * method then takes a sprite from the pool, draws its first pose and appends the effect to one of
 * three lists. Update advances the lists on the combat effect time, redraws from each effect's At
 * and gives finished sprites back. An effect must leave its list when its sprite is released, so
 * both happen in ReleaseAt.
 */
#include "presentation/CombatFeedbackSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "presentation/CombatFeedbackSprites.h"
#include "presentation/GameplayVfxTime.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/WeaponCombatAudio.h"

namespace quorbit {
namespace {

// The pool takes keys and template names as strings: made once rather than for every effect.
const std::string kSpriteTemplate(CombatFeedbackSystem::SpriteTemplate);
const std::string kBurstKey(CombatFeedbackSystem::BurstPoolKey);
const std::string kLineHitKey(CombatFeedbackSystem::LineHitPoolKey);
const std::string kCoinKey(CombatFeedbackSystem::CoinPoolKey);

engine::Ref<CombatFeedbackSystem>& TheInstance() {
    static engine::Ref<CombatFeedbackSystem> instance;
    return instance;
}

// An instance already being destroyed counts as none, so the next effect makes a new one instead
// of spawning from a dying object.
CombatFeedbackSystem* Live() {
    CombatFeedbackSystem* instance = TheInstance().Get();
    return instance && !instance->IsBeingDestroyed() ? instance : nullptr;
}

// Skips a sprite whose object or renderer is gone. Of the colour only alpha is written, so the
// tint set at spawn stays.
void Draw(const FeedbackSprite& sprite, const FeedbackPose& pose) {
    engine::GameObject* object = sprite.object.Get();
    engine::SpriteRenderer* renderer = sprite.renderer.Get();
    if (!object || !renderer) return;
    engine::Transform& transform = object->GetTransform();
    transform.SetPosition(pose.position);
    transform.SetRotation(pose.rotation);
    transform.SetLocalScale(pose.scale);
    renderer->color.a = pose.alpha;
}

void GiveBack(const FeedbackSprite& sprite) { InGameObjectPool::Release(sprite.object.Get()); }

// Releases the effect at the index and takes it off the list.
template <typename Effect>
void ReleaseAt(std::vector<Effect>& effects, std::size_t index) {
    // Copied before the erase, which shifts later effects into this slot. The erase keeps the
    // order, so index 0 stays the oldest effect.
    const FeedbackSprite sprite = effects[index].sprite;
    effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(index));
    GiveBack(sprite);
}

// Advances bursts and sparks, last to first: those that reach their end go back.
template <typename Effect, typename Lifetime>
void Advance(std::vector<Effect>& effects, float dt, Lifetime lifetimeOf) {
    // Going backwards, the erase in ReleaseAt moves only effects that were already advanced, so
    // none is skipped or advanced twice.
    for (std::size_t i = effects.size(); i-- > 0;) {
        Effect& effect = effects[i];
        // Tested before drawing, so the end pose is not drawn: a hit at 0.33 s with dt 0.02 gives
        // 0.35 / 0.34, clamped to 1, and is released.
        const float t = engine::Mathf::Clamp01((effect.Elapsed + dt) / lifetimeOf(effect));
        if (t >= 1) {
            ReleaseAt(effects, i);
            continue;
        }
        effect.Elapsed += dt;
        Draw(effect.sprite, effect.At(t));
    }
}

void ShowRenderer(const FeedbackSprite& sprite, bool shown) {
    if (engine::SpriteRenderer* renderer = sprite.renderer.Get()) renderer->SetEnabled(shown);
}

template <typename Effect>
void ReleaseEvery(std::vector<Effect>& effects) {
    while (!effects.empty()) ReleaseAt(effects, effects.size() - 1);
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &CombatFeedbackSystem::ResetStatics);

void CombatFeedbackSystem::Hit(engine::Vector3 position) {
    if (CombatFeedbackSystem* instance = Instance()) instance->SpawnBurst(position, false);
}

void CombatFeedbackSystem::LineHit(engine::Vector3 position, engine::Vector3 direction) {
    if (CombatFeedbackSystem* instance = Instance()) instance->SpawnLineHit(position, direction);
}

void CombatFeedbackSystem::Break(engine::Vector3 position, const BigNumber& reward) {
    CombatFeedbackSystem* instance = Instance();
    if (instance) instance->SpawnBurst(position, true);
    WeaponCombatAudio::Kill();
    if (instance && !reward.IsZero()) instance->SpawnCoins(position);
}

void CombatFeedbackSystem::ReleaseAll() {
    // Uses Live rather than Instance, so clearing the effects does not create the system just to
    // empty it.
    CombatFeedbackSystem* instance = Live();
    if (!instance) return;
    ReleaseEvery(instance->bursts_);
    ReleaseEvery(instance->lineHits_);
    ReleaseEvery(instance->coins_);
}

CombatFeedbackSystem* CombatFeedbackSystem::Current() { return Live(); }

void CombatFeedbackSystem::ResetStatics() { TheInstance() = {}; }

CombatFeedbackSystem* CombatFeedbackSystem::Instance() {
    if (CombatFeedbackSystem* instance = Live()) return instance;
    const auto source = ResourceManager::GetShared<engine::Template>(std::string(SystemTemplate));
    if (!source) {
        engine::Log::Error("[CombatFeedbackSystem] Template '" + std::string(SystemTemplate) + "' not found.");
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*source);
    copy.SetName("[CombatFeedbackSystem]");
    copy.SetPersistent(true);
    auto* instance = copy.GetComponent<CombatFeedbackSystem>();
    if (!instance)
        engine::Log::Error("[CombatFeedbackSystem] Template '" + std::string(SystemTemplate) +
                           "' is missing CombatFeedbackSystem.");
    return instance;
}

void CombatFeedbackSystem::Awake() {
    // A second copy destroys its own object and leaves the registered instance in place.
    if (Live() && Live() != this) {
        engine::SceneGraph::Destroy(&GetGameObject());
        return;
    }
    TheInstance() = this;
    InGameObjectPool::SetBudget(kBurstKey, MaxBursts);
    InGameObjectPool::SetBudget(kLineHitKey, MaxLineHits);
    InGameObjectPool::SetBudget(kCoinKey, MaxCoins);
}

void CombatFeedbackSystem::Update() {
    const float dt = GameplayVfxTime::DeltaTime();
    Advance(bursts_, dt, [](const Burst& burst) { return burst.IsBreak ? BreakLifetime : HitLifetime; });
    Advance(lineHits_, dt, [](const LineHitSpark&) { return LineHitLifetime; });
    // Coins have their own loop because their clock includes the delay: the third coin waits 0.07
    // s, so at Elapsed 0.46 its t is 0.39 / 0.78 = 0.5. It stays hidden until the delay has
    // passed.
    for (std::size_t i = coins_.size(); i-- > 0;) {
        CoinDrop& coin = coins_[i];
        coin.Elapsed += dt;
        if (coin.Elapsed < coin.Delay) {
            ShowRenderer(coin.sprite, false);
            continue;
        }
        ShowRenderer(coin.sprite, true);
        const float t = engine::Mathf::Clamp01((coin.Elapsed - coin.Delay) / CoinLifetime);
        if (t >= 1) {
            ShowRenderer(coin.sprite, false);
            ReleaseAt(coins_, i);
            continue;
        }
        Draw(coin.sprite, coin.At(t));
    }
}

FeedbackSprite CombatFeedbackSystem::SpawnEffect(const std::string& key, const char* name,
                                                 const engine::SpriteHandle& sprite, int sortingOrder) {
    auto* renderer = InGameObjectPool::Spawn<engine::SpriteRenderer>(key, kSpriteTemplate, name,
                                                                     engine::Vector3::Zero(), &GetGameObject());
    // An empty result tells the callers that the pool gave no sprite; they then add no effect to
    // their list.
    if (!renderer) return {};
    renderer->sprite = sprite;
    renderer->sortingLayerName = SortingLayerName;
    renderer->sortingOrder = sortingOrder;
    return {&renderer->GetGameObject(), renderer};
}

void CombatFeedbackSystem::SpawnBurst(engine::Vector3 position, bool isBreak) {
    // At the cap the oldest burst is cut short to make room for the newest.
    if (bursts_.size() >= MaxBursts) ReleaseAt(bursts_, 0);
    FeedbackSprite sprite = SpawnEffect(kBurstKey, "HitBurst", CombatFeedbackSprites::Circle(), 95);
    if (!sprite.renderer) return;
    const Burst burst{.sprite = sprite, .Start = position + engine::Vector3{0, 0.08f, -0.05f}, .IsBreak = isBreak};
    sprite.renderer->color = isBreak ? engine::Color{1, 0.62f, 0.12f, 0.95f} : engine::Color{1, 0.96f, 0.32f, 0.92f};
    // The first pose is smaller than At(0), 0.18 against 0.30 for a break and 0.16 against 0.26
    // for a hit, and stands until Update redraws it.
    Draw(sprite, {.position = burst.Start,
                  .scale = engine::Vector3::One() * (isBreak ? 0.18f : 0.16f),
                  .alpha = sprite.renderer->color.a});
    bursts_.push_back(burst);
}

void CombatFeedbackSystem::SpawnLineHit(engine::Vector3 position, engine::Vector3 direction) {
    const std::int64_t frame = engine::Time::FrameCount();
    // The count restarts with each new frame number; with a limit of 8, the ninth request in one
    // frame is dropped.
    if (frame == lineHitFrame_) {
        if (lineHitFrameCount_ >= MaxLineHitsPerFrame) return;
    } else {
        lineHitFrame_ = frame;
        lineHitFrameCount_ = 0;
    }
    // Counted before the spawn, so a request the pool cannot serve uses up its share too.
    ++lineHitFrameCount_;

    FeedbackSprite sprite = SpawnEffect(kLineHitKey, "LineHitSpark", CombatFeedbackSprites::Spark(), 97);
    if (!sprite.renderer) return;
    // Only x and y count. A direction of length 0.01 or less has no usable angle and could divide
    // by zero, so up is used instead.
    const float lengthSquared = direction.x * direction.x + direction.y * direction.y;
    const engine::Vector2 d = lengthSquared > 0.0001f
                                  ? engine::Vector2{direction.x, direction.y} / std::sqrt(lengthSquared)
                                  : engine::Vector2{0, 1};
    engine::Random& random = engine::Random::Shared();
    // The quarter turn sets the sprite across the attack: direction {1, 0} gives 0 + 90 degrees,
    // then up to 18 either way so that sparks differ.
    const float angle = std::atan2(d.y, d.x) * engine::Mathf::kRad2Deg + 90 + random.Range(-18.0f, 18.0f);
    const LineHitSpark spark{.sprite = sprite,
                             .Start = position + engine::Vector3{0, 0.02f, -0.07f},
                             .Rotation = engine::Quaternion::Euler(0, 0, angle),
                             .StartScale = random.Range(0.42f, 0.56f)};
    sprite.renderer->color = {0.76f, 0.96f, 1, 0.95f};
    Draw(sprite, {.position = spark.Start,
                  .rotation = spark.Rotation,
                  .scale = {1.45f * spark.StartScale, spark.StartScale, 1},
                  .alpha = 0.95f});
    lineHits_.push_back(spark);
}

void CombatFeedbackSystem::SpawnCoins(engine::Vector3 position) {
    engine::Random& random = engine::Random::Shared();
    const int count = random.Range(MinBreakCoins, MaxBreakCoins + 1);
    const float z = position.z - 0.06f;
    for (int i = 0; i < count; ++i) {
        const float sideSign = random.Value() < 0.5f ? -1.0f : 1.0f;
        const float spread = random.Range(0.22f, 0.72f);
        const float drop = random.Range(0.24f, 0.46f);
        const float jitterX = random.Range(-0.08f, 0.08f);
        const float lift = random.Range(0.08f, 0.22f);
        const float rise = random.Range(0.28f, 0.48f);
        const float spin = random.Range(240.0f, 520.0f);
        FeedbackSprite sprite = SpawnEffect(kCoinKey, "RewardCoinDrop", CombatFeedbackSprites::Coin(), 96);
        // The coins already spawned stay in the list and finish their flight; the rest of the
        // spray is dropped.
        if (!sprite.renderer) return;
        CoinDrop coin{.sprite = sprite,
                      .Start = {position.x + jitterX, position.y + lift, z},
                      .Delay = i * CoinStagger,
                      .RotationSpeed = sideSign * spin};
        // With spread 0.4 to the left, Peak lies 0.4 * 0.45 = 0.18 left of Start and End 0.4 left
        // of the position. End ignores the jitter and lift, which move only Start and Peak.
        coin.Peak = {coin.Start.x + spread * sideSign * 0.45f, coin.Start.y + rise, z};
        coin.End = {position.x + spread * sideSign, position.y - drop, z};
        // Takes the range in either order and keeps the scale at 0.01 or more, so a coin is never
        // zero-sized or mirrored.
        const float lo = std::max(0.01f, std::min(coinScaleRange_.x, coinScaleRange_.y));
        coin.Scale = random.Range(lo, std::max(lo, std::max(coinScaleRange_.x, coinScaleRange_.y)));
        sprite.renderer->color = engine::Color::White();
        // Only the first coin has no delay and shows at once; Update turns the others on, 0.035 s
        // apart. Setting it here also undoes the disabled state in which Update gives a finished
        // coin back.
        sprite.renderer->SetEnabled(coin.Delay <= 0);
        Draw(sprite, {.position = coin.Start, .scale = engine::Vector3::One() * coin.Scale});
        coins_.push_back(coin);
    }
}

ENGINE_REGISTER_COMPONENT(CombatFeedbackSystem, "CombatFeedbackSystem");

}  // namespace quorbit
