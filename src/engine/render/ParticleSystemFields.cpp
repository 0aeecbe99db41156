// The template fields of a particle system: one object per module, each member optional.

#include "engine/render/RenderJson.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

using RenderJson::ReadEnum;
using RenderJson::ReadMinMaxCurve;
using RenderJson::ReadMinMaxGradient;

// These tables pair the text a template writes with its enumerator. An enumerator added to one of
// the enums needs a row here before a template can name it.
constexpr std::pair<std::string_view, ParticleSystemSimulationSpace> kSpaces[] = {
    {"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}};
constexpr std::pair<std::string_view, ParticleSystemScalingMode> kScalingModes[] = {
    {"Hierarchy", ParticleSystemScalingMode::Hierarchy},
    {"Local", ParticleSystemScalingMode::Local},
    {"Shape", ParticleSystemScalingMode::Shape}};
constexpr std::pair<std::string_view, ParticleSystemCullingMode> kCullingModes[] = {
    {"Automatic", ParticleSystemCullingMode::Automatic},
    {"PauseAndCatchup", ParticleSystemCullingMode::PauseAndCatchup},
    {"Pause", ParticleSystemCullingMode::Pause},
    {"AlwaysSimulate", ParticleSystemCullingMode::AlwaysSimulate}};
constexpr std::pair<std::string_view, ParticleSystemShapeType> kShapes[] = {
    {"Sphere", ParticleSystemShapeType::Sphere}, {"Hemisphere", ParticleSystemShapeType::Hemisphere},
    {"Cone", ParticleSystemShapeType::Cone},     {"Box", ParticleSystemShapeType::Box},
    {"Circle", ParticleSystemShapeType::Circle}, {"Edge", ParticleSystemShapeType::Edge}};

// The module's object, or a shared empty one when the member is absent or not an object. The Read
// functions call value on the result, which throws on anything but an object, so this check
// protects them. The empty object is static because it is returned by reference and must outlive
// the call.
const nlohmann::json& Module(const nlohmann::json& fields, std::string_view name) {
    static const nlohmann::json empty = nlohmann::json::object();
    const auto it = fields.find(name);
    return it != fields.end() && it->is_object() ? *it : empty;
}

// Each Read overload is picked by the module's type and passes the module's current value as the
// fallback. An absent member thus keeps what the module already holds, be it the default or a
// value set earlier, and applying a second template changes only what that template names.
void Read(const nlohmann::json& f, ParticleMainModule& main) {
    main.loop = f.value("loop", main.loop);
    main.startLifetime = ReadMinMaxCurve(f, "startLifetime", main.startLifetime);
    main.startSpeed = ReadMinMaxCurve(f, "startSpeed", main.startSpeed);
    main.startSize = ReadMinMaxCurve(f, "startSize", main.startSize);
    main.startRotation = ReadMinMaxCurve(f, "startRotation", main.startRotation);
    main.startColor = ReadMinMaxGradient(f, "startColor", main.startColor);
    main.simulationSpace = ReadEnum(f, "simulationSpace", kSpaces, main.simulationSpace);
    main.simulationSpeed = f.value("simulationSpeed", main.simulationSpeed);
    main.scalingMode = ReadEnum(f, "scalingMode", kScalingModes, main.scalingMode);
    main.cullingMode = ReadEnum(f, "cullingMode", kCullingModes, main.cullingMode);
}

void Read(const nlohmann::json& f, ParticleEmissionModule& emission) {
    emission.enabled = f.value("enabled", emission.enabled);
    emission.rateOverTime = ReadMinMaxCurve(f, "rateOverTime", emission.rateOverTime);
    emission.rateOverDistance = ReadMinMaxCurve(f, "rateOverDistance", emission.rateOverDistance);
    // Bursts are replaced as a whole, not merged: an empty array removes them all, while an absent
    // member or one that is not an array keeps the present ones.
    if (const auto bursts = f.find("bursts"); bursts != f.end() && bursts->is_array()) {
        emission.bursts.clear();
        // Entries that are not objects are skipped, and a missing time or count reads as 0. For
        // example, [{"time": 0.5, "count": 20}, 7] leaves one burst of 20 at 0.5 seconds.
        for (const nlohmann::json& burst : *bursts)
            if (burst.is_object()) emission.bursts.push_back({burst.value("time", 0.0f), burst.value("count", 0)});
    }
}

void Read(const nlohmann::json& f, ParticleShapeModule& shape) {
    shape.enabled = f.value("enabled", shape.enabled);
    // The current shape is handed over as the fallback, like the plain values around it.
    shape.shapeType = ReadEnum(f, "shapeType", kShapes, shape.shapeType);
    shape.radius = f.value("radius", shape.radius);
}

void Read(const nlohmann::json& f, ParticleColorOverLifetimeModule& module) {
    module.enabled = f.value("enabled", module.enabled);
    module.color = ReadMinMaxGradient(f, "color", module.color);
}

void Read(const nlohmann::json& f, ParticleSizeOverLifetimeModule& module) {
    module.enabled = f.value("enabled", module.enabled);
    module.size = ReadMinMaxCurve(f, "size", module.size);
}

void Read(const nlohmann::json& f, ParticleNoiseModule& noise) {
    noise.enabled = f.value("enabled", noise.enabled);
    noise.strength = ReadMinMaxCurve(f, "strength", noise.strength);
    noise.frequency = f.value("frequency", noise.frequency);
    noise.scrollSpeed = ReadMinMaxCurve(f, "scrollSpeed", noise.scrollSpeed);
}

void Read(const nlohmann::json& f, ParticleTrailModule& trails) {
    trails.enabled = f.value("enabled", trails.enabled);
    trails.lifetime = ReadMinMaxCurve(f, "lifetime", trails.lifetime);
}

}  // namespace

// The modules are read independently, so their order here does not matter. Module hands out an
// empty object for each one the template leaves out, and reading that changes nothing.
void ParticleSystem::SetFields(const nlohmann::json& fields) {
    Read(Module(fields, "main"), main);
    Read(Module(fields, "emission"), emission);
    Read(Module(fields, "shape"), shape);
    Read(Module(fields, "colorOverLifetime"), colorOverLifetime);
    Read(Module(fields, "sizeOverLifetime"), sizeOverLifetime);
    Read(Module(fields, "noise"), noise);
    Read(Module(fields, "trails"), trails);
    // Collision and trigger hold nothing but their switch, so they are read in place without a
    // Read overload.
    collision.enabled = Module(fields, "collision").value("enabled", collision.enabled);
    trigger.enabled = Module(fields, "trigger").value("enabled", trigger.enabled);
}

}  // namespace engine
