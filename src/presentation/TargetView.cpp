/*
 * Draws one pooled target. Bind attaches a model and renderer, and Tick then builds each frame's
 * position, scale and colour from the entrance, wounds, hits and idle bounce. SetAimPoint feeds
 * the drawn centre back to the model, and the model's Damaged event restarts the hit timers.
 * PlayBreak shuts Tick out and lets Update run the break to its callback. OnDespawnedToPool undoes
 * all this before the view is rented again.
 */
#include "presentation/TargetView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/scene/TransformFinder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/CombatFeedbackSystem.h"
#include "presentation/DamageTextSystem.h"
#include "presentation/WeaponCombatAudio.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace Mathf = engine::Mathf;

ENGINE_REGISTER_COMPONENT(TargetView, "TargetView");

namespace {

constexpr float kOtherFrameDuration = 1 / TargetView::AnimationFrameRate;
// Pushes smaller than this squared change are skipped: the renderer would show no difference.
constexpr float kPushEpsilonSqr = 1e-10f;

// A local static is built on first use, so the source exists whatever the order in which other
// statics are initialised.
TargetView::ContentSource& Content() {
    static TargetView::ContentSource source;
    return source;
}

bool IsBossContent() {
    const auto& source = Content();
    return source && source() == ContentType::Boss;
}

float RandomIdlePause() {
    return engine::Random::Shared().Range(TargetView::IdleBounceIntervalMin, TargetView::IdleBounceIntervalMax);
}

// A quadratic Bezier: it meets both end points exactly but is only drawn towards the control
// point. At t = 0.5 the weights are 0.25, 0.5 and 0.25.
Vector3 QuadraticCurve(Vector3 from, Vector3 control, Vector3 to, float t) {
    const float u = 1 - t;
    return from * (u * u) + control * (2 * u * t) + to * (t * t);
}

float SqrDistance(Color a, Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &TargetView::ResetStatics);

void TargetView::SetContentSource(ContentSource source) { Content() = std::move(source); }

void TargetView::ResetStatics() { Content() = nullptr; }

void TargetView::Bind(TargetModel& model, engine::SpriteRenderer* renderer, Color fullColor, float visualDepth) {
    // Drops the previous subscription and clears the previous model's visual position while model_
    // still leads to it.
    Unbind();
    model_ = model.weak_from_this();
    renderer_ = renderer;
    visualDepth_ = visualDepth;
    // Whatever scale the transform has now becomes the base for all later effects.
    // OnDespawnedToPool puts the base back for this reason; otherwise a target shrunk by its break
    // would start its next life small.
    baseScale_ = GetTransform().LocalScale();
    fullColor_ = fullColor;

    ResetAnimationState();
    idleBounceTimer_ = RandomIdlePause();
    ResetIntro();
    preserveAfterIntro_ = false;
    // With the caches empty, the next scale and colour are pushed even if they equal those of the
    // previous binding.
    currentSprite_.reset();
    currentColor_.reset();
    currentScale_.reset();
    healthBarDamaged_ = false;

    FindHealthBar();
    UpdateHealthBar();

    damaged_ = engine::ScopedConnection<TargetModel&, BigNumber, DamageTextKind>(
        model.Damaged,
        [this](TargetModel& hit, const BigNumber& amount, DamageTextKind kind) { OnDamaged(hit, amount, kind); });
    SetAimPoint(model.Position());
}

void TargetView::Unbind() {
    damaged_.Disconnect();
    // Must come before the reset below, after which the model can no longer be reached from here.
    if (TargetModel* model = Model()) model->ClearVisualPosition();
    model_.reset();
    introCompleted_ = nullptr;
}

// The temporary shared_ptr ends with this expression, so the result is borrowed: it lasts only
// while someone else owns the model. Null when unbound or once the model is destroyed.
TargetModel* TargetView::Model() const { return model_.lock().get(); }

// Changes only the link. Unlike Bind, it leaves the Damaged subscription and the visual state as
// they were.
void TargetView::SetModel(TargetModel* model) {
    model_ = model != nullptr ? model->weak_from_this() : std::weak_ptr<TargetModel>{};
}

void TargetView::ResetAnimationState() {
    animationFrames_.reset();
    animationTimer_ = 0;
    animationFrame_ = 0;
    hitFlashTimer_ = hitShakeTimer_ = hitSquashTimer_ = 0;
    hitReactionScale_ = 1;
    hitShakeDirection_ = 1;
    breakActive_ = false;
    breakTimer_ = 0;
    breakPosition_ = {};
    breakCompleted_ = nullptr;
    idleBounceTimer_ = 0;
    idleBounceElapsed_ = 0;
    idleBouncing_ = false;
}

// Leaves the state of a finished entrance, with progress at 1. A callback still pending is dropped
// without being called.
void TargetView::ResetIntro() {
    introWaiting_ = introActive_ = false;
    introProgress_ = 1;
    introCurved_ = false;
    introArrivalFloat_ = 0;
    introStartScale_ = DefaultIntroStartScale;
    presentationScale_ = 1;
    introStartAlpha_ = DefaultIntroStartAlpha;
    introCompleted_ = nullptr;
}

// --- Health bar ---

void TargetView::FindHealthBar() {
    const engine::GameObject& self = GetGameObject();
    auto find = [&](const char* name) -> engine::SpriteRenderer* {
        auto* part = TransformFinder::TryComponent<engine::SpriteRenderer>(&self, name);
        if (part == nullptr)
            engine::Log::Error("[TargetView] '" + self.Name() + "' is missing '" + name +
                               "'. Bake the health bar into the target template.");
        return part;
    };
    healthBack_ = find("imgBack");
    healthFrame_ = find("imgHealth");
    healthFill_ = find("imgFill");
    if (!healthBack_ || !healthFrame_ || !healthFill_) return;

    engine::GameObject& fill = healthFill_->GetGameObject();
    // The full bar's position and size are recorded once. Later binds restore them, because
    // UpdateHealthBar has since narrowed and shifted the fill, and recording again would take a
    // partly empty bar for a full one.
    if (!healthFillBaseKnown_) {
        healthFillBasePosition_ = fill.GetTransform().LocalPosition();
        healthFillBaseSize_ = healthFill_->size;
        healthFillBaseKnown_ = true;
    } else {
        fill.GetTransform().SetLocalPosition(healthFillBasePosition_);
        healthFill_->size = healthFillBaseSize_;
    }
    // A frame with a parent of its own lets the whole bar be switched through that parent. If the
    // parent is this view, deactivating it would hide the target too, so ShowHealthBar toggles the
    // back and fill renderers instead.
    engine::GameObject* frameParent = healthFrame_->GetGameObject().Parent();
    healthBarRoot_ = frameParent != &self ? frameParent : nullptr;
    ShowHealthBar(false);
}

void TargetView::ShowHealthBar(bool shown) {
    if (engine::GameObject* root = healthBarRoot_.Get()) {
        if (root->ActiveSelf() != shown) root->SetActive(shown);
        return;
    }
    if (healthBack_) healthBack_->SetEnabled(shown);
    if (healthFill_) healthFill_->SetEnabled(shown);
}

void TargetView::UpdateHealthBar() {
    if (!healthBack_ || !healthFrame_ || !healthFill_) return;
    const TargetModel* model = Model();
    const bool visible = model != nullptr && healthBarDamaged_ && !IsBossContent();
    ShowHealthBar(visible);
    if (!visible) return;
    const float ratio = Mathf::Clamp01(model->HealthRatio());
    engine::Transform& fill = healthFill_->GetGameObject().GetTransform();
    // For a base width of 2, a local scale of 1 and a ratio of 0.25, the width becomes 0.5 and the
    // centre moves left by 0.75, so the left edge stays at -1.
    healthFill_->size = {ratio * healthFillBaseSize_.x, healthFillBaseSize_.y};
    Vector3 position = healthFillBasePosition_;
    // Shrinks towards its left edge.
    position.x -= (1 - ratio) * healthFillBaseSize_.x * fill.LocalScale().x * 0.5f;
    fill.SetLocalPosition(position);
}

// --- Animation ---

void TargetView::SetAnimationFrames(SpriteFrames frames, bool startFromFirstFrame) {
    const bool hasFrames = frames && !frames->empty();
    // A single frame is shown below but not animated: animationFrames_ stays null and
    // AdvanceAnimation returns at once.
    animationFrames_ = hasFrames && frames->size() >= 2 ? frames : nullptr;
    animationTimer_ = 0;
    animationFrame_ = 0;
    // A random frame and a random time within it keep targets that appear together from animating
    // in step.
    if (animationFrames_ && !startFromFirstFrame) {
        auto& random = engine::Random::Shared();
        animationTimer_ = random.Range(0.0f, kOtherFrameDuration);
        animationFrame_ = random.Range(0, static_cast<int>(animationFrames_->size()));
    }
    engine::SpriteRenderer* renderer = Renderer();
    if (!hasFrames || renderer == nullptr) return;
    currentSprite_ = (*frames)[static_cast<std::size_t>(animationFrame_)];
    renderer->sprite = currentSprite_;
}

void TargetView::AdvanceAnimation(float dt) {
    if (!animationFrames_) return;
    const auto& frames = *animationFrames_;
    animationTimer_ += std::max(0.0f, dt);
    // A long dt can pass several frames. The duration is read again after each step because frame
    // 0 has its own, and the remainder stays in the timer so no time is lost.
    for (float duration = animationFrame_ == 0 ? FirstAnimationFrameDuration : kOtherFrameDuration;
         animationTimer_ >= duration;
         duration = animationFrame_ == 0 ? FirstAnimationFrameDuration : kOtherFrameDuration) {
        animationTimer_ -= duration;
        animationFrame_ = (animationFrame_ + 1) % static_cast<int>(frames.size());
    }
    const engine::SpriteHandle& sprite = frames[static_cast<std::size_t>(animationFrame_)];
    if (sprite == currentSprite_) return;
    currentSprite_ = sprite;
    Renderer()->sprite = sprite;
}

// --- Per-frame visual ---

bool TargetView::IsSettled() const {
    const TargetModel* model = Model();
    return !IntroPending() && model != nullptr && !model->IsBroken();
}

float TargetView::IdleBounce(float dt) {
    // During an entrance, or with a broken or missing model, the bounce timers stand still rather
    // than run on unseen.
    if (!IsSettled()) return 0;
    if (!idleBouncing_) {
        idleBounceTimer_ -= dt;
        if (idleBounceTimer_ > 0) return 0;
        idleBouncing_ = true;
        idleBounceElapsed_ = 0;
    }
    idleBounceElapsed_ += dt;
    const float t = Mathf::Clamp01(idleBounceElapsed_ / IdleBounceDuration);
    // Zero at both ends, so the bounce joins the resting scale without a jump. It is 0.5 at t =
    // 1/6, -1 at 1/2 and 0.5 at 5/6, which UpdateVisual turns into scale factors of 1.04, 0.92 and
    // 1.04.
    const float bounce = std::sin(Mathf::kPi * t) * std::sin(3 * Mathf::kPi * t);
    if (t >= 1) {
        idleBouncing_ = false;
        idleBounceTimer_ = RandomIdlePause();
    }
    return bounce;
}

float TargetView::WoundedStrength() const {
    if (!IsSettled()) return 0;
    const float ratio = Model()->HealthRatio();
    if (ratio >= WoundedHealthThreshold) return 0;
    // Grows linearly below the threshold: half the threshold gives 0.5, no health gives 1.
    return Mathf::Clamp01((WoundedHealthThreshold - ratio) / WoundedHealthThreshold);
}

// Advances the entrance clock, so it must run once per visual update. The model must be alive,
// since without an entrance its position is the result.
Vector3 TargetView::IntroPosition(float dt) {
    if (introWaiting_) return introFrom_;
    if (!introActive_) return Model()->Position();
    introElapsed_ += dt;
    if (introElapsed_ < introDelay_) return introFrom_;
    const float t = Mathf::Clamp01((introElapsed_ - introDelay_) / introDuration_);
    introProgress_ = t;
    // Fast at first, slow on arrival: at t = 0.5 the target has already covered 0.875 of the way.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    Vector3 position = introCurved_ ? QuadraticCurve(introFrom_, introControl_, introTo_, eased)
                                    : Vector3::Lerp(introFrom_, introTo_, eased);
    // A curved entrance floats up and settles as it arrives.
    if (introCurved_) position.y += (1 - t) * std::sin(2 * Mathf::kPi * t) * introArrivalFloat_;
    if (t >= 1) {
        // The end point was fixed when the entrance began; from the next update on, the model's
        // own position is followed again.
        introWaiting_ = introActive_ = false;
        introProgress_ = 1;
        return introTo_;
    }
    return position;
}

void TargetView::Tick(float dt) {
    if (breakActive_ || Model() == nullptr) return;
    UpdateVisual(dt);
}

// Needs a live model. OnDamaged passes a dt of 0 to show a fresh hit at once without advancing the
// timers.
void TargetView::UpdateVisual(float dt) {
    const bool introWasRunning = introActive_;
    Vector3 position = IntroPosition(dt);
    // The entrance may have ended just now; its callback runs once the frame's visual is in place.
    ViewCallback completed = introWasRunning && !introActive_ ? std::exchange(introCompleted_, nullptr) : nullptr;

    const TargetModel& model = *Model();
    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    const float wounded = WoundedStrength();
    // The index shifts the phase, so wounded neighbours do not shake in unison.
    if (wounded > 0)
        position.x += wounded * std::sin(time * 11 + static_cast<float>(model.Index()) * 0.7f) * WoundedShakeAmplitude;
    if (hitShakeTimer_ > 0) {
        hitShakeTimer_ = std::max(0.0f, hitShakeTimer_ - dt);
        position.x += Mathf::Clamp01(hitShakeTimer_ / HitShakeDuration) * hitReactionScale_ *
                      std::sin(time * HitShakeFrequency) * HitShakeAmplitude * hitShakeDirection_;
    }

    Vector3 scale = baseScale_ * ((1 + IdleBounce(dt) * 0.08f) * presentationScale_);
    if (wounded > 0) {
        // Width and height move in opposite directions: a pulse of 0.1 gives 1.1 times the width
        // and 0.935 times the height.
        const float pulse = wounded * std::sin(time * 8 + static_cast<float>(model.Index())) * WoundedPulseScale;
        scale.x *= 1 + pulse;
        scale.y *= 1 - 0.65f * pulse;
    }
    if (hitSquashTimer_ > 0) {
        hitSquashTimer_ = std::max(0.0f, hitSquashTimer_ - dt);
        const float s = hitSquashTimer_ / HitSquashDuration;
        // As s falls from 1 to 0, the sine rises from 0 to 1 at half time and returns to 0, so the
        // squash starts and ends at the normal shape. The clamp stops a stronger reaction from
        // exceeding the full squash.
        const float b = Mathf::Clamp01(std::sin(Mathf::kPi * (1 - Mathf::Clamp01(s))) * hitReactionScale_);
        scale.x *= 1 + (HitSquashScaleX - 1) * b;
        scale.y *= 1 - (1 - HitSquashScaleY) * b;
    }
    if (introActive_) {
        // Progress stays 0 during the delay, which holds the start scale. At progress 0.5 the
        // scale is 0.75 of the way from there to full size.
        const float eased = 1 - (1 - introProgress_) * (1 - introProgress_);
        scale = scale * (introStartScale_ + (1 - introStartScale_) * Mathf::Clamp01(eased));
    }
    // Scale and position go first because the aim point is taken from the renderer's world bounds.
    PushScale(scale);
    Place(position);
    SetAimPoint(position);

    if (Renderer() != nullptr) {
        AdvanceAnimation(dt);
        Color color = fullColor_;
        if (hitFlashTimer_ > 0) {
            hitFlashTimer_ = std::max(0.0f, hitFlashTimer_ - dt);
            // A fresh hit mixes in 82 percent white, which fades linearly back to the tint.
            color = Color::Lerp(color, Color::White(), Mathf::Clamp01(hitFlashTimer_ / HitFlashDuration) * 0.82f);
        }
        if (introActive_) color.a *= introStartAlpha_ + (1 - introStartAlpha_) * Mathf::Clamp01(introProgress_);
        PushColor(color);
    }
    // Runs last because the callback receives this view and may change its state.
    if (completed) completed(*this);
}

// The z passed in is ignored; depth always comes from visualDepth_.
void TargetView::Place(Vector3 position) { GetTransform().SetPosition({position.x, position.y, visualDepth_}); }

void TargetView::PushScale(Vector3 scale) {
    // Compared with the last pushed scale, not the last requested one, so tiny steps add up until
    // they are pushed instead of getting lost.
    if (currentScale_ && (scale - *currentScale_).SqrMagnitude() < kPushEpsilonSqr) return;
    currentScale_ = scale;
    GetTransform().SetLocalScale(scale);
}

void TargetView::PushColor(Color color) {
    if (currentColor_ && SqrDistance(color, *currentColor_) < kPushEpsilonSqr) return;
    currentColor_ = color;
    Renderer()->color = color;
}

void TargetView::SetAimPoint(Vector3 fallback) {
    TargetModel* model = Model();
    if (model == nullptr) return;
    const engine::SpriteRenderer* renderer = Renderer();
    // The centre of the drawn sprite can differ from the transform's position, which serves only
    // when there is no renderer.
    model->SetVisualPosition(renderer != nullptr ? renderer->WorldBounds().center : fallback);
}

// --- Entrances ---

void TargetView::SetIntroWaitingPosition(Vector3 position) {
    const TargetModel* model = Model();
    ResetIntro();
    // Time does not end this wait: the view is held here until PlayIntro, a reset or the boss
    // entrance clears the flag.
    introWaiting_ = true;
    preserveAfterIntro_ = true;
    introFrom_ = introControl_ = position;
    introTo_ = model != nullptr ? model->Position() : position;
    introProgress_ = 0;
    Place(position);
    SetAimPoint(position);
}

void TargetView::PlayIntro(Vector3 from, float duration, float delay, ViewCallback completed) {
    const TargetModel* model = Model();
    ResetIntro();
    introActive_ = true;
    preserveAfterIntro_ = true;
    introFrom_ = from;
    introTo_ = model != nullptr ? model->Position() : from;
    introControl_ = (introFrom_ + introTo_) * 0.5f;
    introElapsed_ = 0;
    introProgress_ = 0;
    introDelay_ = std::max(0.0f, delay);
    introDuration_ = std::max(0.01f, duration);
    introCompleted_ = std::move(completed);
    Place(from);
    SetAimPoint(from);
}

void TargetView::PlayIntro(const TargetIntroMotion& motion, ViewCallback completed) {
    // Must come first, since it resets the curve, scale and alpha fields set below.
    PlayIntro(motion.From, motion.Duration, motion.Delay, std::move(completed));
    introControl_ = motion.Control;
    introCurved_ = true;
    introArrivalFloat_ = std::max(0.0f, motion.ArrivalFloat);
    introStartScale_ = Mathf::Clamp(motion.StartScale, 0.1f, 1);
    // Outlasts the entrance, unlike the start values: it goes on enlarging the target, even
    // through its break, until a reset or the boss entrance returns it to 1.
    presentationScale_ = Mathf::Clamp(motion.SettledScale, 1, 1.35f);
    introStartAlpha_ = Mathf::Clamp01(motion.StartAlpha);
}

void TargetView::ApplyBossContentEntranceVisual(Vector3 position, Vector2 scale) {
    preserveAfterIntro_ = true;
    // Stops a waiting or running entrance without calling its callback, because UpdateVisual
    // reports only an end it sees itself.
    introWaiting_ = introActive_ = false;
    presentationScale_ = 1;
    Place(position);
    PushScale({scale.x * baseScale_.x, scale.y * baseScale_.y, baseScale_.z});
    SetAimPoint(position);
}

void TargetView::CompleteBossContentEntranceVisual() {
    preserveAfterIntro_ = false;
    presentationScale_ = 1;
    PushScale(baseScale_);
    const TargetModel* model = Model();
    const Vector3 position = model != nullptr ? model->Position() : GetTransform().Position();
    Place(position);
    SetAimPoint(position);
}

// --- Hits and break ---

void TargetView::OnDamaged(TargetModel& model, const BigNumber& amount, DamageTextKind kind) {
    // The first hit reveals the health bar outside boss content; the flag then holds until the
    // next Bind or the return to the pool.
    healthBarDamaged_ = true;
    hitFlashTimer_ = HitFlashDuration;
    hitShakeTimer_ = HitShakeDuration;
    hitSquashTimer_ = HitSquashDuration;
    hitReactionScale_ = kind == DamageTextKind::Critical ? CriticalHitReactionScale : 1;
    hitShakeDirection_ = engine::Random::Shared().Range(0, 2) == 0 ? -1.0f : 1.0f;
    UpdateHealthBar();
    // During a break, BreakStep owns the transform and colour, so a late hit must not redraw them
    // here.
    if (!breakActive_) UpdateVisual(0);
    // Read after the redraw, so the damage text and hit effect start where the target is now
    // drawn.
    const Vector3 position = GetTransform().Position();
    DamageTextSystem::Show(amount, &model, position, kind);
    CombatFeedbackSystem::Hit(position);
    WeaponCombatAudio::Hit(kind);
}

void TargetView::PlayBreak(ViewCallback onCompleted) {
    // A second call during a break is ignored along with its callback.
    if (breakActive_) return;
    breakActive_ = true;
    breakTimer_ = 0;
    breakCompleted_ = std::move(onCompleted);
    const Vector3 position = GetTransform().Position();
    // Freezes the target where it is drawn, even in the middle of an entrance or a shake.
    breakPosition_ = {position.x, position.y, visualDepth_};
    idleBouncing_ = false;
    hitFlashTimer_ = hitShakeTimer_ = hitSquashTimer_ = 0;
    hitReactionScale_ = 1;
    // Shows the first break frame at once, at normal size and pure white, without waiting for
    // Update.
    BreakStep(0);
}

void TargetView::Update() {
    // The break runs on Update rather than Tick, so it can finish even after the model is gone.
    if (breakActive_) BreakStep(engine::Time::DeltaTime());
}

void TargetView::BreakStep(float dt) {
    breakTimer_ += std::max(0.0f, dt);
    Place(breakPosition_);
    const float t = Mathf::Clamp01(breakTimer_ / BreakAnimationDuration);
    float shrink = 0;
    float factor;
    if (t <= BreakPopPortion) {
        const float pop = 1 - Mathf::Clamp01(t / BreakPopPortion);
        // Eases out to the pop scale, reaching 0.75 of the growth halfway through this phase. At
        // its end the factor equals BreakPopScale, where the other branch starts, so the two meet
        // without a jump.
        factor = 1 + (BreakPopScale - 1) * (1 - pop * pop);
    } else {
        const float rest = Mathf::Clamp01((t - BreakPopPortion) / (1 - BreakPopPortion));
        // Squared, so the shrink starts slowly and speeds up. The same value lowers the alpha
        // below, which makes the target vanish just as it reaches its end scale.
        shrink = std::min(1.0f, rest * rest);
        factor = BreakPopScale - (BreakPopScale - BreakEndScale) * shrink;
    }
    PushScale(baseScale_ * (factor * presentationScale_));
    SetAimPoint(breakPosition_);
    if (Renderer() != nullptr) {
        // White at the start, the tint from about 0.29 of the way on.
        const float c = Mathf::Clamp01(3.5f * t);
        PushColor({1 + (fullColor_.r - 1) * c, 1 + (fullColor_.g - 1) * c, 1 + (fullColor_.b - 1) * c, 1 - shrink});
    }
    if (t < 1) return;
    // Cleared before the callback, which is also moved out first, so the callback may start
    // another break or return the view to the pool.
    breakActive_ = false;
    if (ViewCallback completed = std::exchange(breakCompleted_, nullptr)) completed(*this);
}

// --- Pool ---

void TargetView::OnDespawnedToPool() {
    // Comes first so that a late Damaged event cannot restart the effects being reset below.
    Unbind();
    ResetAnimationState();
    ResetIntro();
    visualDepth_ = 0;
    healthBarDamaged_ = false;
    if (engine::SpriteRenderer* renderer = Renderer()) {
        // The cached values are set to match the renderer, which must happen before renderer_ is
        // dropped at the end.
        renderer->color = fullColor_;
        currentColor_ = fullColor_;
        currentSprite_ = renderer->sprite;
    }
    currentScale_.reset();
    GetTransform().SetLocalScale(baseScale_);
    ShowHealthBar(false);
    renderer_ = nullptr;
}

}  // namespace quorbit
