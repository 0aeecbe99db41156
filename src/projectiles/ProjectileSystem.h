#pragma once
// Carries every shot from the moment a weapon fires until its visuals are gone: the active projectiles and
// four lists of delayed work (projectiles fired later, gameplay actions, weapon sounds, pooled releases) on
// the combat clock. The field running the combat ticks it through its ProjectileTickClaim, once a frame, and
// calls ClearUnder when a stage ends; the in-game pool drops the delayed work owned under every object it
// takes back. The state is made at first use and lives for the process (tests reset it with the statics).
// Main thread only.
//
// Delayed work whose owner was destroyed still runs when due; it reads its owner, parent and targets through
// alive-checked handles, so a destroyed one reads as none. The next clear of any root drops it.

#include <cstddef>
#include <functional>

#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "projectiles/ProjectileConfig.h"
#include "projectiles/ProjectileMotion.h"

namespace quorbit {

class Projectile;

class ProjectileSystem {
public:
    ProjectileSystem() = delete;

    // One request as it is made, before it is carried out.
    struct Request {
        enum class Kind { Projectile, Action, WeaponAudio };
        Kind What = Kind::Projectile;
        const ProjectileConfig* Config = nullptr;  // projectiles only; valid for the call
        engine::Vector3 From, To;
        engine::GameObject* Owner = nullptr;  // a projectile's parent
        float Delay = 0;
    };
    // Sees every projectile, action and weapon sound request: what a shooter schedules, in one log. None
    // sees nothing; a statics reset drops it.
    static void SetRequestObserver(std::function<void(const Request&)> observer);

    // Delay 0 or less fires now (Projectile::Fire); else the projectile is fired under parent once due.
    static void Schedule(const ProjectileConfig& config, engine::Vector3 from, engine::Vector3 to,
                         engine::GameObject* parent, float delay);
    // Nothing without an action; delay 0 or less runs it now.
    static void ScheduleAction(std::function<void()> action, engine::GameObject* owner, float delay);
    // The type's fire sound (WeaponCombatAudio::Fire); delay 0 or less plays it now.
    static void ScheduleWeaponAudio(WeaponType type, engine::GameObject* owner, float delay);
    // Nothing without an object; delay 0 or less releases it to the in-game pool now.
    static void ScheduleRelease(engine::GameObject* object, engine::GameObject* owner, float delay);

    // Called by a projectile when it is fired; a registered one is not added twice.
    static void Register(Projectile& projectile);
    // Called by a projectile when it goes back to the pool; nothing when it is not registered.
    static void Unregister(Projectile& projectile);

    // One combat frame of dt seconds: due projectiles, actions, sounds and releases (each list newest first;
    // an entry is due in the tick in which its remaining delay would reach zero or less, and entries added
    // during the tick wait for the next), then every active projectile, then the spread pellet batch, their
    // effects at playbackSpeed. The caller owns the frame's pace, so both come in.
    static void Tick(float dt, float playbackSpeed);
    // ClearScheduledUnder, then force-releases every projectile parented under the root or parented nowhere,
    // then clears the batched effect meshes. Nothing for none.
    static void ClearUnder(engine::GameObject* root);
    // Drops the delayed work owned by the root or anything under it, and the work whose owner is none or
    // destroyed; a dropped release is carried out first. Nothing for none.
    static void ClearScheduledUnder(engine::GameObject* root);

    static std::size_t ActiveCount();
    // Projectiles waiting to be fired.
    static std::size_t ScheduledCount();
    // Weapon sounds waiting to be played.
    static std::size_t ScheduledWeaponAudioCount();
    // Active plus scheduled projectiles, actions and releases.
    static std::size_t VisualLoadCount();

    static void ResetStatics();

private:
    friend class Projectile;

    // The motion of the active projectile at the index.
    static ProjectileMotion& MotionAt(int index);
    // Hands the motion back to the projectile and moves the last entry into the index; nothing outside the
    // list.
    static void RemoveActiveAt(std::size_t index);
    // From the last index down: a projectile that leaves during its tick is replaced by the last one,
    // already ticked, so none is ticked twice or skipped.
    static void TickActive(float dt, float playbackSpeed);
};

}  // namespace quorbit
