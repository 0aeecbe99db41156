#pragma once
// The scene component of a pooled target or boss ("PF_Target", "PF_Boss"). It draws its TargetModel: sprite
// and frame animation, entrance flight, idle bounce, a wobble when badly wounded, hit reactions (flash, shake,
// squash), a small health bar and the break animation. Wherever it moves it tells the model where the target
// is drawn, so weapons aim at the sprite rather than at the logical point. Every hit also shows the damage
// number, the hit burst and the hit sound. The field ticks it each combat frame; the break runs in its own
// Update on the frame's time step. Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/data/ContentType.h"
#include "core/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "presentation/IPooledObject.h"
#include "presentation/ThemeSpriteResolver.h"
#include "world/combat/DamageTextKind.h"
#include "world/formations/TargetIntroMotion.h"

namespace quorbit {

class TargetModel;

class TargetView final : public engine::Component, public IPooledObject {
public:
    // Called with the view when an entrance or the break ends.
    using ViewCallback = std::function<void(TargetView&)>;
    // The running game mode; none while no mode controller exists.
    using ContentSource = std::function<std::optional<ContentType>()>;

    // Seconds, world units and factors of the reactions.
    static constexpr float HitFlashDuration = 0.1f;
    static constexpr float HitShakeDuration = 0.14f;
    static constexpr float HitShakeAmplitude = 0.08f;
    static constexpr float HitShakeFrequency = 48;  // radians per second
    static constexpr float HitSquashDuration = 0.16f;
    static constexpr float HitSquashScaleX = 1.12f;
    static constexpr float HitSquashScaleY = 0.9f;
    static constexpr float CriticalHitReactionScale = 1.35f;
    static constexpr float BreakAnimationDuration = 0.24f;
    static constexpr float BreakPopScale = 1.12f;
    static constexpr float BreakEndScale = 0.68f;
    static constexpr float BreakPopPortion = 0.24f;
    static constexpr float AnimationFrameRate = 8;
    static constexpr float FirstAnimationFrameDuration = 1;
    static constexpr float IdleBounceIntervalMin = 1.6f;
    static constexpr float IdleBounceIntervalMax = 3.8f;
    static constexpr float IdleBounceDuration = 0.38f;
    static constexpr float WoundedHealthThreshold = 0.35f;
    static constexpr float WoundedShakeAmplitude = 0.035f;
    static constexpr float WoundedPulseScale = 0.025f;
    // Where a plain entrance starts growing and fading from.
    static constexpr float DefaultIntroStartScale = 0.82f;
    static constexpr float DefaultIntroStartAlpha = 0.55f;

    // Installed by the mode controller: in the boss mode health bars stay hidden. None shows them.
    static void SetContentSource(ContentSource source);

    // Unbinds any earlier model, takes the transform's local scale as the base scale, resets every animation,
    // finds the health bar (hidden until the first hit), listens to the model's hits and sets its aim point.
    // depth is the z the view is drawn at.
    void Bind(TargetModel& model, engine::SpriteRenderer* renderer, engine::Color fullColor, float visualDepth);
    // Stops listening, drops the model's visual position and forgets the model and the entrance callback.
    void Unbind();

    // The bound target; none while unbound or once its field let it go.
    TargetModel* Model() const;
    // Only the binding, without listening or drawing (a view the field maps but does not draw).
    void SetModel(TargetModel* model);
    engine::SpriteRenderer* Renderer() const { return renderer_.Get(); }
    // Waits for, runs or ran an entrance: the field keeps such a view while it is offscreen.
    bool PreserveAfterIntro() const { return preserveAfterIntro_; }

    // Fewer than two frames is no animation. Unless startFromFirstFrame, starts at a random frame and time.
    void SetAnimationFrames(SpriteFrames frames, bool startFromFirstFrame);

    // Holds the view at the start of an entrance that has not begun.
    void SetIntroWaitingPosition(engine::Vector3 position);
    // A straight entrance from `from` to the model's position; duration at least 0.01 s, delay at least 0.
    void PlayIntro(engine::Vector3 from, float duration, float delay, ViewCallback completed);
    // A curved entrance; its settled scale (1..1.35) stays in force afterwards.
    void PlayIntro(const TargetIntroMotion& motion, ViewCallback completed);
    // The boss mode's own entrance: the view at the position with scale times its base scale, no intro.
    void ApplyBossContentEntranceVisual(engine::Vector3 position, engine::Vector2 scale);
    void CompleteBossContentEntranceVisual();

    // One combat frame of dt seconds: entrance, reactions, bounce, wobble, animation. Nothing while breaking.
    void Tick(float dt);
    // The break animation, then onCompleted with the view; ignored while a break runs.
    void PlayBreak(ViewCallback onCompleted);

    void OnSpawnedFromPool() override {}
    // Back to the state of a fresh view at its base scale and full colour, unbound.
    void OnDespawnedToPool() override;

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

    static void ResetStatics();

protected:
    void Update() override;

private:
    void OnDamaged(TargetModel& model, const BigNumber& amount, DamageTextKind kind);
    void ResetAnimationState();
    void ResetIntro();
    void FindHealthBar();
    void ShowHealthBar(bool shown);
    void UpdateHealthBar();
    void UpdateVisual(float dt);
    engine::Vector3 IntroPosition(float dt);
    float IdleBounce(float dt);
    float WoundedStrength() const;
    bool IntroPending() const { return introWaiting_ || introActive_; }
    // Bound to a live target and past its entrance: it may bounce and wobble.
    bool IsSettled() const;
    void AdvanceAnimation(float dt);
    void BreakStep(float dt);
    void Place(engine::Vector3 position);
    void PushScale(engine::Vector3 scale);
    void PushColor(engine::Color color);
    void SetAimPoint(engine::Vector3 fallback);

    engine::Ref<engine::SpriteRenderer> renderer_;
    engine::Ref<engine::SpriteRenderer> healthBack_;
    engine::Ref<engine::SpriteRenderer> healthFill_;
    engine::Ref<engine::SpriteRenderer> healthFrame_;
    engine::ObjectHandle healthBarRoot_;
    bool healthFillBaseKnown_ = false;
    engine::Vector3 healthFillBasePosition_;
    engine::Vector2 healthFillBaseSize_;
    bool healthBarDamaged_ = false;
    engine::Vector3 baseScale_ = engine::Vector3::One();
    engine::Color fullColor_ = engine::Color::White();
    SpriteFrames animationFrames_;
    float animationTimer_ = 0;
    int animationFrame_ = 0;
    float hitFlashTimer_ = 0;
    float hitShakeTimer_ = 0;
    float hitSquashTimer_ = 0;
    float hitReactionScale_ = 1;
    float hitShakeDirection_ = 1;
    bool breakActive_ = false;
    float breakTimer_ = 0;
    engine::Vector3 breakPosition_;
    ViewCallback breakCompleted_;
    float idleBounceTimer_ = 0;
    float idleBounceElapsed_ = 0;
    bool idleBouncing_ = false;
    bool introWaiting_ = false;
    bool introActive_ = false;
    bool preserveAfterIntro_ = false;
    engine::Vector3 introFrom_;
    engine::Vector3 introTo_;
    engine::Vector3 introControl_;
    bool introCurved_ = false;
    float introArrivalFloat_ = 0;
    float introStartScale_ = DefaultIntroStartScale;
    float presentationScale_ = 1;
    float introStartAlpha_ = DefaultIntroStartAlpha;
    float introDelay_ = 0;
    float introDuration_ = 0;
    float introElapsed_ = 0;
    float introProgress_ = 1;
    float visualDepth_ = 0;
    ViewCallback introCompleted_;
    engine::SpriteHandle currentSprite_;
    std::optional<engine::Color> currentColor_;
    std::optional<engine::Vector3> currentScale_;
    std::weak_ptr<TargetModel> model_;
    engine::ScopedConnection<TargetModel&, BigNumber, DamageTextKind> damaged_;
};

}  // namespace quorbit
