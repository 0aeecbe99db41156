#pragma once
// One projectile from spawn to release: its look, its flight, its hit rules and what it does when it
// lands. A plain value, copied at every hand-over; every field a factory leaves alone is zero, false or
// none. Times in seconds, lengths in world units.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "core/numbers/BigNumber.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "presentation/ProjectileVisualStyle.h"
#include "projectiles/ProjectilePathHitResolver.h"

namespace quorbit {

class Projectile;
class TargetModel;

// The effect family a projectile is drawn with, chosen by the weapon's style rules.
enum class ProjectileVfxTheme {
    Default = 0,
    Projectile = 1,
    Pierce = 2,
    Spread = 3,
    Explode = 4,
    Missile = 5,
    Laser = 6,
    Lightning = 7,
    Chain = 8,
};

struct ProjectileConfig {
    // Upper bound of a flight's time.
    static constexpr float MaxDuration = 3;
    static constexpr std::string_view UnderVfxSortingLayer = "UnderVFX";
    static constexpr std::string_view VfxSortingLayer = "VFX";
    static constexpr std::string_view OverVfxSortingLayer = "OverVFX";
    static constexpr int ShotSortingOrder = 20;
    static constexpr int FrontHitSortingOrder = 60;
    static constexpr int MuzzleSortingOrder = 100;
    static constexpr int BehindTargetHitSortingOrder = -100;
    static constexpr float GlobalShotVisualScale = 0.72f;
    static constexpr float GlobalBurstVisualScale = 0.52f;
    static constexpr float GlobalBeamThicknessScale = 1.1f;
    static constexpr float GlobalTrailWidthScale = 0.72f;
    static constexpr float GlobalGlowScale = 0.62f;
    static constexpr float GlobalParticleSizeScale = 0.52f;
    static constexpr float GlobalBurstParticleScale = 0.58f;

    // Base records; the colour's alpha is ignored.
    static ProjectileConfig Shot(std::string key, engine::Color color);
    static ProjectileConfig Beam(std::string key, engine::Color color, float length);
    // Size is the diameter.
    static ProjectileConfig Burst(std::string key, engine::Color color, float size);
    // A weapon's records in its shot colour, styled for the type, graded and retuned. The forms with `into`
    // rebuild a caller's record in place: one kept for every shot copies no string after the first.
    static ProjectileConfig ForWeaponShot(WeaponType type, quorbit::WeaponGrade grade);
    static void ForWeaponShot(ProjectileConfig& into, WeaponType type, quorbit::WeaponGrade grade);
    static ProjectileConfig ForWeaponBeam(WeaponType type, quorbit::WeaponGrade grade, float length);
    // The laser's charged pulse: a beam-only visual that stays with its parent.
    static ProjectileConfig ForChargedLaserBeam(quorbit::WeaponGrade grade);
    // The impact of a shot whose damage reaches the radius (world units).
    static ProjectileConfig ForWeaponBurst(WeaponType type, quorbit::WeaponGrade grade, float damageRadius);
    static void ForWeaponBurst(ProjectileConfig& into, WeaponType type, quorbit::WeaponGrade grade, float damageRadius);
    static ProjectileConfig ForWeaponMuzzle(WeaponType type, quorbit::WeaponGrade grade);
    static void ForWeaponMuzzle(ProjectileConfig& into, WeaponType type, quorbit::WeaponGrade grade);

    // Back to the blank record (every field zero, false or none); the strings keep their storage.
    void Clear();

    // Steps on a caller's record. Grade: grows sizes, trails and particles up to grade ZZZ, then caps them.
    static void ApplyGrade(ProjectileConfig& config, quorbit::WeaponGrade grade);
    // Nothing below tier 1.
    static void ApplyTierStep(ProjectileConfig& config, int tier);
    static void ApplyGlobalVisualScale(ProjectileConfig& config);
    // Retunes through the weapon effect tuning when it is loaded; nothing otherwise.
    static void ApplyVfxTuning(ProjectileConfig& config, WeaponType type, quorbit::WeaponGrade grade);

    // 0 for D and C, 1 for B and A, 2 for S to SSS, 3 from X up.
    static int VisualTierOf(quorbit::WeaponGrade grade);
    // Diameter of an impact's core.
    static float BurstCoreSize(WeaponType type, quorbit::WeaponGrade grade);
    // Particle size of an impact, at most 1.15 times the damage radius (taken as at least 0.1).
    static float BurstParticleVisualSize(WeaponType type, quorbit::WeaponGrade grade, float damageRadius);
    // Muzzle flash diameter and burst particle factor; Projectile's for a value outside the weapon types.
    static float MuzzleSize(WeaponType type);
    static float MuzzleBurstScale(WeaponType type);

    // Identity and look.
    // Pool key and instance name of the projectile object.
    std::string Key;
    ProjectileVisualStyle Style = ProjectileVisualStyle::Shot;
    ProjectileVfxTheme VfxTheme = ProjectileVfxTheme::Default;
    // CoreColor also tints the body sprite.
    engine::Color CoreColor = engine::Color::Clear();
    engine::Color GlowColor = engine::Color::Clear();
    engine::Color SmokeColor = engine::Color::Clear();
    engine::Color SparkColor = engine::Color::Clear();
    // 0..3, from the grade.
    int WeaponVisualTier = 0;
    // Picks the grade palette of beams and recoloured effects.
    quorbit::WeaponGrade WeaponGrade = quorbit::WeaponGrade::D;

    // Authored effect drawn instead of the built-in visual.
    // Resource path; blank means the built-in visual.
    std::string ExternalVfxPath;
    engine::Vector3 ExternalVfxScale;
    // World radius the effect must cover (explosion bursts).
    float ExternalVfxWorldRadius = 0;
    // Extra scale of burst effects; 0 means 1.
    float ViewportVisualScale = 0;
    // Degrees.
    engine::Vector3 ExternalVfxEuler;
    // Facing at launch when not homing; zero means towards the destination.
    engine::Vector3 VisualFacingDirection;

    // Sizes and visual factors.
    // Length and thickness for shots and beams, diameter (x = y) for bursts.
    engine::Vector2 Size;
    engine::Vector2 ParticleSize;
    // Minimum flight time; for bursts, the effect's duration.
    float Duration = 0;
    // Trail length in time; also lengthens the linger before release.
    float TrailTime = 0;
    // 0 means 1.
    float ExternalTrailLengthMultiplier = 0;
    float TrailWidth = 0;
    float GlowScale = 0;
    float ParticleRateScale = 0;
    float BurstParticleScale = 0;
    float SmokeSizeScale = 0;
    float SparkSizeScale = 0;
    float SparkSpeedScale = 0;
    float SparkLifetimeScale = 0;
    bool UseSmoke = false;
    bool UseSpark = false;
    bool SuppressAudio = false;

    // Flight.
    // World units per second; above 0 the flight time is distance / speed.
    float Speed = 0;
    // Lower bound of the flight time, at least 0.01.
    float MinDuration = 0;
    // Time the visual stays after completion.
    float LingerTime = 0;
    // Sideways arc of a straight flight, sideways launch bias of a homing one.
    float ArcHeight = 0;
    // Stays where it was spawned, under its parent, and only times out.
    bool FollowParent = false;
    bool HomeToLiveTarget = false;
    // Largest turn per second; 0 turns at once.
    float HomingTurnRateDegrees = 0;
    // The target chased; after a path hit, the last target hit.
    std::weak_ptr<TargetModel> LiveTarget;
    // Picks a new target (borrowed, null for none) when the live one is gone; gets the lost target while
    // it still exists, else null.
    std::function<TargetModel*(TargetModel* lost)> Retarget;
    int MaxRetargets = 0;
    // Flies on off screen when the target broke before arrival.
    bool ContinueWhenTargetLost = false;
    // Flies on off screen when the path reached its end without a path hit.
    bool ContinuePastEndpointWhenNoPathHit = false;

    // Collision and path hits.
    // Hit by a 2D circle cast against physics colliders.
    bool UseCollision = false;
    // Radius of the cast and of the path sweep.
    float HitRadius = 0;
    // Layers of the circle cast.
    std::uint32_t HitMask = 0;
    std::function<void(const engine::RaycastHit2D& hit, Projectile& projectile)> OnHit;
    ProjectilePathHitResolver PathHitResolver;
    // Runs for each path hit; the target is borrowed for the call.
    std::function<void(TargetModel& target, engine::Vector3 point)> OnPathTargetHit;
    bool ContinueAfterPathHit = false;
    // Above 0: path hits stop after this many.
    int MaxPathHits = 0;
    bool HideBodyAfterMaxPathHits = false;

    // Beam.
    // Draws a beam from the origin to the head while alive.
    bool ContinuousBeam = false;
    // The beam is the whole visual.
    bool BeamOnly = false;
    float BeamTelegraphTime = 0;
    float BeamExpandTime = 0;
    float BeamHoldTime = 0;
    float BeamCollapseTime = 0;
    // 0 means 0.72.
    float BeamFullWidth = 0;
    // Zero means from the origin towards the projectile.
    engine::Vector3 BeamDirection;
    // Above 0: a fixed beam length; else the beam ends at the projectile.
    float BeamLength = 0;
    // Live origin of the beam (the muzzle); none means the launch point.
    std::function<engine::Vector3()> BeamOrigin;

    // Drawing order.
    // Empty means "VFX".
    std::string SortingLayerName;
    int SortingOrder = 0;

    // Completion and damage.
    // Runs on a counted completion, before OnComplete.
    std::function<void()> OnCompleteSimple;
    std::function<void(Projectile& projectile)> OnComplete;
    // Damaged on a counted completion.
    std::weak_ptr<TargetModel> DamageTarget;
    // Before the roll; zero means no damage.
    BigNumber DamageAmount;

    // Kept alive with the callbacks, for those that point into it rather than own it: a callback that
    // owns shared state is allocated anew at every copy.
    std::shared_ptr<const void> CallbackState;
};

}  // namespace quorbit
