#pragma once
// The right to tick the projectile system for the frame's combat, so that it advances once a frame at the
// pace of the field that runs the combat. A field holds its claim from its enter to its exit; taking one
// moves the right away from the previous holder, so a field still alive under another no longer ticks.
// Whoever holds it, a second tick within one engine frame does nothing. Main thread only.

namespace quorbit {

class ProjectileTickClaim {
public:
    ProjectileTickClaim() = default;
    // Gives the right back, so no later claim at the same address inherits it.
    ~ProjectileTickClaim();
    ProjectileTickClaim(const ProjectileTickClaim&) = delete;
    ProjectileTickClaim& operator=(const ProjectileTickClaim&) = delete;

    void Take();
    // Nothing unless this claim holds the right.
    void Release();
    // ProjectileSystem::Tick while this claim holds the right and no tick ran in this engine frame; else
    // nothing.
    void Tick(float dt, float playbackSpeed);
};

}  // namespace quorbit
