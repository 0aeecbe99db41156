#pragma once
// Base of every playable field: the mode controller rents one for the current content, initialises it,
// listens to Cleared and Failed, enters it, and later leaves it and returns it to its pool. The field's
// child objects live in named groups found (or made) under its scene object. Main thread only.
#include <string>
#include "core/data/ContentType.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace quorbit {

class MapModule : public engine::Component {
public:
    // Raised with the field when its content is won, and when it is lost.
    engine::Event<MapModule&> Cleared;
    engine::Event<MapModule&> Failed;

    ContentType Type = ContentType::Idle;

    // Called right after the field is rented, before the controller subscribes and enters.
    void Initialize(ContentType type) { Type = type; }

    virtual bool IsTimed() const { return false; }
    virtual float TimeLimit() const { return 0; }      // seconds
    virtual float RemainingTime() const { return 0; }  // seconds
    virtual float Progress() const { return 0; }       // 0..1
    virtual int StageIndex() const { return 1; }
    virtual bool IsPreparing() const { return false; }
    virtual float PrepareProgress() const { return IsPreparing() ? 0.0f : 1.0f; }
    virtual void OnEnter() {}
    virtual void OnExit() {}

    // Raise Cleared or Failed with this field; nothing without subscribers.
    void MarkCleared();
    void MarkFailed();

    // The descendant named exactly groupName (direct children first, then depth first); made at the
    // field's origin when there is none, so later calls find it.
    engine::GameObject& Group(const std::string& groupName);

    engine::GameObject& FloorRoot() { return Group("@Floor"); }
    engine::GameObject& ActorRoot() { return Group("@Actors"); }
    engine::GameObject& CompanionRoot() { return Group("@Companions"); }
    engine::GameObject& TargetRoot() { return Group("@Targets"); }
    engine::GameObject& BossRoot() { return Group("@Bosses"); }
    engine::GameObject& MonsterRoot() { return Group("@Monsters"); }
    engine::GameObject& ProjectileRoot() { return Group("@Projectiles"); }
    engine::GameObject& VfxRoot() { return Group("@Vfx"); }
};

}  // namespace quorbit
