#pragma once
// A particle effect that records how it was driven and keeps its modules' settings instead of
// simulating particles. The calls with `withChildren` also drive every particle system below its object,
// inactive ones included.

#include <nlohmann/json.hpp>

#include "engine/render/ParticleSystemModules.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Component {
    // First, beside the component's own state: a pooled object's release stops and clears its systems, and
    // the modules behind would put these a kilobyte away.
    bool isPlaying_ = false;
    int playCount_ = 0;
    int stopCount_ = 0;
    int clearCount_ = 0;

public:
    ParticleMainModule main;
    // Whether a playing system would emit new particles, and how many.
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleVelocityOverLifetimeModule velocityOverLifetime;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    ParticleNoiseModule noise;
    ParticleTextureSheetAnimationModule textureSheetAnimation;
    ParticleCollisionModule collision;
    ParticleTriggerModule trigger;
    ParticleTrailModule trails;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the live particles; playing goes on.
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return isPlaying_; }
    int PlayCount() const { return playCount_; }
    int StopCount() const { return stopCount_; }
    int ClearCount() const { return clearCount_; }

    // One object per module, named as the members ("main", "emission", ...; see ParticleSystemFields.cpp).
    void SetFields(const nlohmann::json& fields);

private:
    // This system, then with children every system below it.
    template <typename Action>
    void ForEach(bool withChildren, Action action);
};

}  // namespace engine
