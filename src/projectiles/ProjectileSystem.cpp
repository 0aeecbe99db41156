#include "projectiles/ProjectileSystem.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Prefetch.h"
#include "engine/core/Statics.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/WeaponCombatAudio.h"
#include "projectiles/DelayedWorkList.h"
#include "projectiles/Projectile.h"
#include "projectiles/ScheduledWork.h"
#include "projectiles/visuals/BakedWeaponVfxBatch.h"
#include "projectiles/visuals/SpreadProjectileRenderBatch.h"

namespace quorbit {
namespace {

// A projectile while it is active. Its component and object are reached only when its tick needs them; the
// request to destroy its object, or else its destructor, takes it out, so the pointers never dangle.
struct ActiveProjectile {
    Projectile* projectile;
    engine::GameObject* object;
    unsigned tickedIn = 0;  // the walk that last ticked it
    ProjectileMotion motion;
};

// How many entries ahead of the walk they are fetched: the spawns and releases between two walks push them out.
constexpr std::size_t kPrefetchAhead = 8;

struct SystemState {
    // Order is not meaningful: a removal moves the last entry into the hole.
    std::vector<ActiveProjectile> active;
    DelayedWorkList<ScheduledProjectile> scheduled;
    DelayedWorkList<ScheduledGameplayAction> actions;
    DelayedWorkList<ScheduledWeaponAudio> audios;
    DelayedWorkList<ScheduledPooledRelease> releases;
    unsigned tick = 0;  // numbers the active walks, so no projectile is ticked twice in one
    std::function<void(const ProjectileSystem::Request&)> observer;
    // The owners of the delayed work as a clear last found them. Work only leaves the lists or is added, never
    // changes owner: until the next addition, a clear under a root above none of them, with all of them alive,
    // has nothing to drop. Every pool release clears, and most release shots that own nothing.
    std::vector<engine::ObjectHandle> owners;
    bool ownersKnown = false;
    bool ownersUnlisted = false;  // some work had no living owner, or there were too many owners to list
};

// A clear past this many owners walks the lists rather than the owners.
constexpr std::size_t kMostListedOwners = 16;

std::unique_ptr<SystemState>& Held() {
    static std::unique_ptr<SystemState> state;
    return state;
}

SystemState& S() {
    auto& state = Held();
    if (!state) {
        state = std::make_unique<SystemState>();
        InGameObjectPool::SetScheduledWorkClearer(
            [](engine::GameObject& object) { ProjectileSystem::ClearScheduledUnder(&object); });
    }
    return *state;
}

// None once destroyed, or from the moment its destruction is asked for.
engine::GameObject* Living(const engine::ObjectHandle& handle) {
    engine::GameObject* object = handle.Get();
    return object && !object->IsBeingDestroyed() ? object : nullptr;
}

// Also true without an object: work nobody owns counts as owned under every root.
bool IsUnder(const engine::GameObject* object, const engine::GameObject& root) {
    if (!object) return true;
    for (const engine::GameObject* node = object; node; node = node->Parent())
        if (node == &root) return true;
    return false;
}

void Release(const engine::ObjectHandle& object) {
    if (engine::GameObject* alive = Living(object)) InGameObjectPool::Release(alive);
}

void Fire(const ScheduledProjectile& work) { Projectile::Fire(work.Config, work.From, work.To, Living(work.Parent)); }

void ListOwners(SystemState& state) {
    state.owners.clear();
    state.ownersUnlisted = false;
    const auto list = [&state](const engine::ObjectHandle& handle) {
        engine::GameObject* owner = Living(handle);
        if (!owner || state.owners.size() >= kMostListedOwners) {
            state.ownersUnlisted = true;
        } else if (std::find_if(state.owners.begin(), state.owners.end(), [owner](const engine::ObjectHandle& o) {
                       return o.Get() == owner;
                   }) == state.owners.end()) {
            state.owners.emplace_back(owner);
        }
    };
    state.scheduled.ForEach([&](const ScheduledProjectile& work) { list(work.Parent); });
    state.actions.ForEach([&](const ScheduledGameplayAction& work) { list(work.Owner); });
    state.audios.ForEach([&](const ScheduledWeaponAudio& work) { list(work.Owner); });
    state.releases.ForEach([&](const ScheduledPooledRelease& work) { list(work.Owner); });
    state.ownersKnown = true;
}

// False only when no delayed work is owned under the root, none has lost its owner, and so a clear drops none.
bool MayOwnWorkUnder(SystemState& state, const engine::GameObject& root) {
    if (!state.ownersKnown) ListOwners(state);
    if (state.ownersUnlisted) return true;
    return std::any_of(state.owners.begin(), state.owners.end(), [&root](const engine::ObjectHandle& handle) {
        const engine::GameObject* owner = Living(handle);
        return !owner || IsUnder(owner, root);
    });
}

void Observe(const ProjectileSystem::Request& request) {
    if (const auto& observer = S().observer) observer(request);
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &ProjectileSystem::ResetStatics);

void ProjectileSystem::Schedule(const ProjectileConfig& config, engine::Vector3 from, engine::Vector3 to,
                                engine::GameObject* parent, float delay) {
    Observe({.What = Request::Kind::Projectile,
             .Config = &config,
             .From = from,
             .To = to,
             .Owner = parent,
             .Delay = delay});
    if (delay <= 0) {
        Projectile::Fire(config, from, to, parent);
        return;
    }
    S().scheduled.Add({config, from, to, parent}, delay);
    S().ownersKnown = false;
}

void ProjectileSystem::ScheduleAction(std::function<void()> action, engine::GameObject* owner, float delay) {
    if (!action) return;
    Observe({.What = Request::Kind::Action, .Owner = owner, .Delay = delay});
    if (delay <= 0) {
        action();
        return;
    }
    S().actions.Add({std::move(action), owner}, delay);
    S().ownersKnown = false;
}

void ProjectileSystem::ScheduleWeaponAudio(WeaponType type, engine::GameObject* owner, float delay) {
    Observe({.What = Request::Kind::WeaponAudio, .Owner = owner, .Delay = delay});
    if (delay <= 0) {
        WeaponCombatAudio::Fire(type);
        return;
    }
    S().audios.Add({type, owner}, delay);
    S().ownersKnown = false;
}

void ProjectileSystem::ScheduleRelease(engine::GameObject* object, engine::GameObject* owner, float delay) {
    if (!object) return;
    if (delay <= 0) {
        InGameObjectPool::Release(object);
        return;
    }
    S().releases.Add({object, owner}, delay);
    S().ownersKnown = false;
}

void ProjectileSystem::Register(Projectile& projectile) {
    if (projectile.activeIndex_ >= 0) return;
    auto& active = S().active;
    projectile.activeIndex_ = static_cast<int>(active.size());
    active.push_back({&projectile, &projectile.GetGameObject(), 0, std::move(projectile.motion_)});
}

void ProjectileSystem::Unregister(Projectile& projectile) {
    // Also from the projectile's destructor, after a statics reset dropped the state.
    if (projectile.activeIndex_ >= 0 && Held()) RemoveActiveAt(static_cast<std::size_t>(projectile.activeIndex_));
}

ProjectileMotion& ProjectileSystem::MotionAt(int index) { return S().active[static_cast<std::size_t>(index)].motion; }

void ProjectileSystem::Tick(float dt, float playbackSpeed) {
    SystemState& state = S();
    state.scheduled.Tick(dt, [](const ScheduledProjectile& work) { Fire(work); });
    state.actions.Tick(dt, [](const ScheduledGameplayAction& work) { work.Action(); });
    state.audios.Tick(dt, [](const ScheduledWeaponAudio& work) { WeaponCombatAudio::Fire(work.Type); });
    state.releases.Tick(dt, [](const ScheduledPooledRelease& work) { Release(work.Object); });
    TickActive(dt, playbackSpeed);
    SpreadProjectileRenderBatch::Render(playbackSpeed);
}

void ProjectileSystem::ClearUnder(engine::GameObject* root) {
    if (!root) return;
    ClearScheduledUnder(root);
    auto& active = S().active;
    for (std::size_t i = active.size(); i-- > 0;) {
        if (i >= active.size()) {
            i = active.size();
            continue;
        }
        const ActiveProjectile& entry = active[i];
        if (IsUnder(entry.object->Parent(), *root)) entry.projectile->ForceRelease();
    }
    SpreadProjectileRenderBatch::ClearRenderedMeshes();
    BakedWeaponVfxBatch::Clear();
}

void ProjectileSystem::ClearScheduledUnder(engine::GameObject* root) {
    if (!root) return;
    SystemState& state = S();
    if (!MayOwnWorkUnder(state, *root)) return;
    // Most work of a list shares one owner, and every pool release clears: the owner's answer is kept while
    // the tree stands as it is.
    const engine::GameObject* lastOwner = nullptr;
    bool lastOwned = false;
    bool checked = false;
    const auto owned = [&](const engine::ObjectHandle& handle) {
        engine::GameObject* owner = Living(handle);
        if (!checked || owner != lastOwner) {
            lastOwner = owner;
            lastOwned = IsUnder(owner, *root);
            checked = true;
        }
        return lastOwned;
    };
    state.scheduled.RemoveIf([&](const ScheduledProjectile& work) { return owned(work.Parent); });
    state.actions.RemoveIf([&](const ScheduledGameplayAction& work) { return owned(work.Owner); });
    state.audios.RemoveIf([&](const ScheduledWeaponAudio& work) { return owned(work.Owner); });
    // A release moves objects to the pool and may destroy some: what was known of the tree no longer holds.
    state.releases.RemoveIf([&](const ScheduledPooledRelease& work) { return owned(work.Owner); },
                            [&](const ScheduledPooledRelease& work) {
                                checked = false;
                                Release(work.Object);
                            });
    // The owners listed may have lost their work or their lives: listed again at the next ask.
    state.ownersKnown = false;
}

void ProjectileSystem::RemoveActiveAt(std::size_t index) {
    auto& active = S().active;
    if (index >= active.size()) return;
    // The pose goes back into the transform while the entry still answers for it.
    if (active[index].motion.PoseHeld) active[index].object->GetTransform().Settle();
    Projectile& leaving = *active[index].projectile;
    leaving.motion_ = std::move(active[index].motion);
    leaving.activeIndex_ = -1;
    if (index + 1 < active.size()) {
        active[index] = std::move(active.back());
        active[index].projectile->activeIndex_ = static_cast<int>(index);
    }
    active.pop_back();
}

void ProjectileSystem::TickActive(float dt, float playbackSpeed) {
    SystemState& state = S();
    auto& active = state.active;
    // Zero stays the stamp of a projectile no walk has ticked yet.
    if (++state.tick == 0) state.tick = 1;
    bool moved = false;
    Projectile::PlainStepParent known;
    for (std::size_t i = active.size(); i-- > 0;) {
        if (i >= active.size()) {  // a tick released several at once
            i = active.size();
            continue;
        }
        if (i >= kPrefetchAhead) engine::Prefetch(active[i - kPrefetchAhead]);
        ActiveProjectile& entry = active[i];
        // A tick that releases another projectile below this index moves the last one, already ticked, here.
        if (entry.tickedIn == state.tick) continue;
        entry.tickedIn = state.tick;
        ProjectileMotion& motion = entry.motion;
        engine::Transform& transform = entry.object->GetTransform();
        std::optional<ProjectilePathHit> hit;
        if (motion.ReleasePending ? Projectile::TryLinger(motion, dt, playbackSpeed)
                                  : entry.projectile->TryPlainStep(motion, transform, dt, playbackSpeed, known, hit)) {
            moved |= !motion.ReleasePending;
            continue;
        }
        known = {};
        if (hit)
            entry.projectile->DeliverPathHit(*hit);
        else
            entry.projectile->Step(motion, transform, dt, playbackSpeed);
    }
    // The held poses moved without their transforms.
    if (moved) engine::Transform::CountChange();
}

std::size_t ProjectileSystem::ActiveCount() { return S().active.size(); }

std::size_t ProjectileSystem::ScheduledCount() { return S().scheduled.Count(); }

std::size_t ProjectileSystem::ScheduledWeaponAudioCount() { return S().audios.Count(); }

void ProjectileSystem::SetRequestObserver(std::function<void(const Request&)> observer) {
    S().observer = std::move(observer);
}

std::size_t ProjectileSystem::VisualLoadCount() {
    const SystemState& state = S();
    return state.active.size() + state.scheduled.Count() + state.actions.Count() + state.releases.Count();
}

void ProjectileSystem::ResetStatics() {
    // No transform may go on deferring to an entry that is gone.
    if (const auto& state = Held())
        for (const ActiveProjectile& entry : state->active)
            if (entry.motion.PoseHeld) entry.object->GetTransform().Settle();
    Held().reset();
}

}  // namespace quorbit
