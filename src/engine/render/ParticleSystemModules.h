#pragma once
// The settings of a particle system, module by module, as code and templates write them. Headless, the
// system keeps them and simulates nothing.

#include <vector>

#include "engine/render/MinMaxCurve.h"
#include "engine/render/MinMaxGradient.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
// Hierarchy: the whole parent chain's scale; Local: the object's own; Shape: only the emitter shape.
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };
enum class ParticleSystemCullingMode { Automatic, PauseAndCatchup, Pause, AlwaysSimulate };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle, Edge };
enum class ParticleSystemAnimationMode { Grid, Sprites };
enum class ParticleSystemAnimationType { WholeSheet, SingleRow };

struct ParticleMainModule {
    bool loop = true;
    // Seconds.
    MinMaxCurve startLifetime = MinMaxCurve::Constant(5);
    // Units per second.
    MinMaxCurve startSpeed = MinMaxCurve::Constant(5);
    MinMaxCurve startSize = MinMaxCurve::Constant(1);
    // Radians.
    MinMaxCurve startRotation = MinMaxCurve::Constant(0);
    MinMaxGradient startColor;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    ParticleSystemCullingMode cullingMode = ParticleSystemCullingMode::Automatic;
};

struct ParticleBurst {
    // Seconds after the start.
    float time = 0;
    int count = 0;

    constexpr bool operator==(const ParticleBurst&) const = default;
};

struct ParticleEmissionModule {
    bool enabled = true;
    // Particles per second and per unit moved.
    MinMaxCurve rateOverTime = MinMaxCurve::Constant(10);
    MinMaxCurve rateOverDistance = MinMaxCurve::Constant(0);
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
};

struct ParticleVelocityOverLifetimeModule {
    bool enabled = false;
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = MinMaxCurve::Constant(1);
};

struct ParticleNoiseModule {
    bool enabled = false;
    MinMaxCurve strength = MinMaxCurve::Constant(1);
    float frequency = 0.5f;
    MinMaxCurve scrollSpeed = MinMaxCurve::Constant(0);
};

struct ParticleTextureSheetAnimationModule {
    bool enabled = false;
    ParticleSystemAnimationMode mode = ParticleSystemAnimationMode::Grid;
    int numTilesX = 1;
    int numTilesY = 1;
    ParticleSystemAnimationType animation = ParticleSystemAnimationType::WholeSheet;
    // Fraction of the sheet over the particle's life, and the frame a particle starts on.
    MinMaxCurve frameOverTime = MinMaxCurve::Curve(1, AnimationCurve({{0, 0}, {1, 1}}));
    MinMaxCurve startFrame = MinMaxCurve::Constant(0);
};

struct ParticleCollisionModule {
    bool enabled = false;
};

struct ParticleTriggerModule {
    bool enabled = false;
};

struct ParticleTrailModule {
    bool enabled = false;
    // Fraction of the particle's life a trail point lasts.
    MinMaxCurve lifetime = MinMaxCurve::Constant(1);
};

}  // namespace engine
