// The laser's sequence: a charge glow with two growing pulses at the muzzle, then a beam released from
// where the shooter is by then, whose damage runs as one line query once the beam has expanded. Every stage
// after the shot event ends silently when the view was unbound since, or has no model.

#include <algorithm>

#include "actors/emitter/WeaponEmitterView.h"
#include "presentation/ThemeDatabase.h"
#include "presentation/WeaponVfxTuning.h"
#include "projectiles/ProjectileSystem.h"
#include "world/combat/CombatTuning.h"
#include "world/combat/CombatViewportScale.h"
#include "world/targets/ITargetField.h"

namespace quorbit {

using engine::Vector3;

namespace {

constexpr float kChargeGlowScale = 0.45f;
constexpr float kPulseOneScale = 0.72f;
constexpr float kPulseTwoScale = 1.0f;
constexpr float kReleaseFlashScale = 1.35f;
constexpr float kBeamFullWidthFactor = 1.2f;

WeaponLaserTiming LaserTimingInUse() {
    // Asked afresh on each call, with the default timing standing in when there is no tuning.
    const WeaponVfxTuning* tuning = ThemeDatabase::WeaponVfxTuning();
    return tuning ? tuning->LaserTiming() : WeaponLaserTiming::Default();
}

}  // namespace

// The version is noted when the charge is scheduled and compared again at each stage. Changing
// laserChargeVersion_ therefore cancels every pending stage at once, without having to find the
// scheduled actions.
bool WeaponEmitterView::IsLaserStageLive(const Self& self, int version) {
    const WeaponEmitterView* view = self.Get();
    return view && view->model_ && view->laserChargeVersion_ == version;
}

void WeaponEmitterView::ScheduleLaserCharge(const Shot& shot, Vector3 origin, Vector3 target) {
    const int version = laserChargeVersion_;
    const WeaponLaserTiming timing = LaserTimingInUse();
    const Vector3 ldir = Dir(target - origin);
    const WeaponGrade grade = shot->v.grade;
    // The glow is given the release delay as its duration, so it lasts until the beam takes over.
    ScheduleMuzzle(origin, origin + ldir, WeaponType::Laser, grade, kChargeGlowScale, timing.ReleaseDelay);

    // The stages hold a Ref and not this, so that a view destroyed in the meantime reads as null
    // in IsLaserStageLive.
    const Self self(this);
    engine::GameObject* owner = &GetGameObject();
    struct Pulse {
        float scale, delay;
    };
    // Both pulses are scheduled now, each with its delay counted from the start of the charge; the
    // second does not wait for the first.
    for (const Pulse pulse :
         {Pulse{kPulseOneScale, timing.ChargePulseOneDelay}, Pulse{kPulseTwoScale, timing.ChargePulseTwoDelay}}) {
        ProjectileSystem::ScheduleAction(
            [self, shot, version, ldir, pulse] {
                if (IsLaserStageLive(self, version)) self->FireLaserChargePulse(shot, ldir, pulse.scale, pulse.delay);
            },
            owner, pulse.delay);
    }
    // The timing is captured by value, so the release and the beam keep the values the charge
    // began with, even though the pulses read the tuning again.
    ProjectileSystem::ScheduleAction(
        [self, shot, version, ldir, timing] {
            if (IsLaserStageLive(self, version)) self->ReleaseChargedLaser(shot, version, ldir, timing);
        },
        owner, timing.ReleaseDelay);
}

void WeaponEmitterView::FireLaserChargePulse(const Shot& shot, Vector3 ldir, float scale, float delay) {
    // The tuning may have changed since the charge began; each pulse lasts until the release.
    const WeaponLaserTiming timing = LaserTimingInUse();
    // The origin is resolved again so that the pulse appears where the shooter is now, while the
    // direction stays the one fixed at the charge.
    const Vector3 p = ResolveVisualShotOrigin(*shot);
    // With a release at 0.5 and a pulse at 0.2, the pulse lasts 0.3. The floor of 0.01 keeps the
    // duration positive if the tuning puts the pulse at or after the release.
    ScheduleMuzzle(p, p + ldir, WeaponType::Laser, shot->v.grade, scale, std::max(timing.ReleaseDelay - delay, 0.01f));
}

void WeaponEmitterView::ReleaseChargedLaser(const Shot& shot, int version, Vector3 ldir,
                                            const WeaponLaserTiming& timing) {
    const ShotVisual& v = shot->v;
    const Vector3 from = ResolveVisualShotOrigin(*shot);
    // In straight mode the beam goes straight up, whatever direction the charge was aimed in.
    const Vector3 bdir = IsStraight() ? Vector3::Up() : ldir;
    // A length set on the shot wins; otherwise the beam covers the distance to the target plus an
    // extra that depends on the expected hits.
    float length = v.lineLength > 0
                       ? v.lineLength
                       : (v.origin - v.target).Magnitude() + CombatTuning::PierceOverpenetrationLength(v.expectedHits);
    // Keeps the beam from ending on screen: a length of 6 with the viewport edge 9 away becomes 9.
    length = std::max(length, DistanceToViewportExit(from, bdir));
    ScheduleMuzzle(from, from + bdir, WeaponType::Laser, v.grade, kReleaseFlashScale, timing.BeamDuration());
    FireLaserBeamSequence(from, from + bdir * length, shot, version, timing);
}

void WeaponEmitterView::FireLaserBeamSequence(Vector3 from, Vector3 to, const Shot& shot, int version,
                                              const WeaponLaserTiming& timing) {
    const ShotVisual& v = shot->v;
    const Vector3 bdir = Dir(to - from);
    ProjectileConfig config = ProjectileConfig::ForChargedLaserBeam(v.grade);
    // A bound muzzle is asked for its position while the beam plays; without one, the beam stays
    // at the point of release.
    config.BeamOrigin = muzzleOrigin_ ? muzzleOrigin_ : [from] { return from; };
    config.BeamTelegraphTime = timing.BeamTelegraphTime;
    config.BeamExpandTime = timing.BeamExpandTime;
    config.BeamHoldTime = timing.BeamHoldTime;
    config.BeamCollapseTime = timing.BeamCollapseTime;
    // A live target in a valid combat cell keeps the shot's own width. In the other case, which
    // includes a target that is gone by now, the beam is at least as wide as the scaled three-cell
    // width.
    const auto live = shot->LiveTarget();
    const float width =
        live && live->CombatCell().IsValid()
            ? v.beamVisualWidth
            : std::max(CombatViewportScale::Apply(CombatTuning::LaserThreeCellVisualWidth()), v.beamVisualWidth);
    config.BeamFullWidth = width * kBeamFullWidthFactor;
    config.BeamDirection = bdir;
    const float beamLength = (to - from).Magnitude();
    config.BeamLength = beamLength;
    config.Duration = config.MinDuration = timing.BeamDuration();
    // Placed at the far end, pointing along the beam.
    ProjectileSystem::Schedule(config, to, to + bdir * 0.001f, spawnParent_.Get(), 0);

    // The damage line starts where the shooter fired, lengthened to still reach the beam's end.
    const float damageLength = beamLength + (v.origin - from).Magnitude();
    ProjectileSystem::ScheduleAction(
        [self = Self(this), shot, version, bdir, damageLength] {
            const ShotVisual& s = shot->v;
            // The field is checked as well as the stage, because a shot may come without one and
            // then the beam is only visual.
            if (!IsLaserStageLive(self, version) || !s.targetField) return;
            // A single query covers the whole line, using the origin and damage of the shot as
            // fired. The burst callback borrows self and s from this action, so it is valid only
            // while Line runs.
            s.targetField->Line(s.origin, bdir, damageLength, s.beamHalfWidth, s.chainDamage, 0,
                                [&self, &s, bdir](Vector3 point) {
                                    BurstVia(self, point, HitBurstSize, WeaponType::Laser, s.grade, bdir);
                                });
        },
        &GetGameObject(), timing.DamageDelay());
}

}  // namespace quorbit
