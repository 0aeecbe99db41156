#pragma once
// The shaders the rendering platform itself offers, by name; the app registers them at start.

#include <string_view>

namespace engine::PlatformShaders {

inline constexpr std::string_view DefaultSprite = "Sprites/Default";
// What interface graphics draw with when given no material.
inline constexpr std::string_view DefaultUI = "UI/Default";
// The render pipeline's unlit particles, with base map, surface and blend properties.
inline constexpr std::string_view PipelineParticlesUnlit = "Pipeline/Particles/Unlit";
inline constexpr std::string_view StandardParticlesUnlit = "Particles/Standard Unlit";
inline constexpr std::string_view LegacyParticlesAdditive = "Legacy/Particles/Additive";
inline constexpr std::string_view LegacyParticlesAlphaBlended = "Legacy/Particles/Alpha Blended";

// Registers every shader above, and the text renderer's inline sprite shader, with the properties they declare.
void Register();

}  // namespace engine::PlatformShaders
