#pragma once
// Draws a continuous beam (the charged laser pulse) from an origin, the muzzle, to a head: three stacked
// sprite layers (outer glow, main beam, white core, widest first) and a stretched projectile sprite between
// the two points. Its width runs through telegraph, expand, hold and collapse phases, it blinks through the
// collapse, takes the weapon grade's palette, and fades out when the projectile completes. The Projectile
// beside it configures it, feeds it endpoints and time, and hides it when the object goes back to the pool.
// Its parts are children of the projectile template, found by name once.

#include <array>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit {

class InGamePoolItem;

class ProjectileBeamLink final : public engine::Component {
public:
    static constexpr const char* OuterGlowName = "BeamOuterGlow";
    static constexpr const char* MainBeamName = "BeamMain";
    static constexpr const char* WhiteCoreName = "BeamWhiteCore";
    static constexpr const char* StretchedProjectileName = "LaserBeam_StretchedProjectile";
    // A node of the template that is always kept inactive.
    static constexpr const char* StretchedProjectileVfxName = "StretchedProjectileVfx";
    // Seconds from the projectile's completion until the beam is gone.
    static constexpr float FadeDuration = 0.16f;

    // Enabled for a continuous beam; phase lengths, full width (0 means 0.72) and grade colours from the
    // config. Restarts the beam's clock.
    void Configure(const ProjectileConfig& config);
    // Only while enabled: the endpoints, then a redraw.
    void SetEndpoints(engine::Vector3 origin, engine::Vector3 head);
    // Only while enabled and not fading: advances the beam's clock by dt seconds and redraws.
    void TickActive(float dt);
    // The width as a fraction of the full width at the beam's clock: a thin flickering line while
    // telegraphed, up to 1.08 while expanding, settling to 1 while held, down to 0 while collapsing.
    float WidthFactor() const;
    // 1 until the collapse, then 0.22 and 1 in turn at 30 Hz.
    float FlickerAlpha() const;
    // Only while enabled: the fade-out starts.
    void BeginFade();
    // Only while fading: the layers lose their alpha over FadeDuration, then the beam is hidden.
    void TickFade(float dt);
    // Disabled, not fading, hidden.
    void ResetVisual();
    // Every layer and the stretched sprite shown or hidden, a hidden one with its node inactive; the stretched
    // projectile node stays inactive.
    void SetVisible(bool visible);

    bool IsEnabled() const { return enabled_; }
    bool IsFading() const { return fading_; }

    void SetFields(const nlohmann::json& fields) { (void)fields; }

private:
    enum Layer { OuterGlow, MainBeam, WhiteCore, LayerCount };

    void EnsureCache();
    void DrawCurrent();
    // Every layer at its base colour with its alpha times the multiplier.
    void ApplyAlpha(float multiplier);
    void SetBaseColor(int layer, engine::Color color);
    void Place(engine::SpriteRenderer* layer, engine::Vector3 middle, float angle, float length, float width);
    // Marks the node as changed for the pool item; colours and visibility need no mark, as every Configure
    // writes them.
    void Touch(const engine::GameObject& node);

    std::array<engine::Ref<engine::SpriteRenderer>, LayerCount> layers_;
    std::array<engine::Color, LayerCount> baseColors_{};
    engine::Ref<engine::SpriteRenderer> stretchedProjectile_;
    engine::ObjectHandle stretchedProjectileVfx_;
    engine::Ref<InGamePoolItem> poolItem_;  // none for an object the pool did not make
    bool cached_ = false;
    // Every layer and the stretched sprite hidden and the stretched node inactive, as this link left them.
    bool hidden_ = false;
    bool marked_ = false;  // a part was marked for the pool item since the last reset
    bool enabled_ = false;
    bool fading_ = false;
    float fadeElapsed_ = 0;
    float activeElapsed_ = 0;
    float telegraphTime_ = 0, expandTime_ = 0.01f, holdTime_ = 0, collapseTime_ = 0.01f;
    float fullWidth_ = 0.72f;
    engine::Vector3 origin_, head_;
};

}  // namespace quorbit
