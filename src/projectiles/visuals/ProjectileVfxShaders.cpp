/*
 * Registers the game's weapon sprite, particle and ribbon shaders by name, each with the property
 * names it offers.
 */
#include "projectiles/visuals/ProjectileVfxShaders.h"

#include <string>

#include "engine/ui/Shader.h"

namespace quorbit::ProjectileVfxShaders {

void Register() {
    engine::Shader::Register(std::string(WeaponSprite), {"_MainTex", "_Color", "_GlowIntensity"});
    // Lists both _MainTex and _BaseMap, and both _Color and _BaseColor, so materials using either
    // naming find their property.
    engine::Shader::Register(std::string(ParticleUnlit),
                             {"_MainTex", "_BaseMap", "_BaseColor", "_Color", "_Surface", "_Blend", "_Cull", "_ZWrite",
                              "_AlphaClip", "_SrcBlend", "_DstBlend", "_SrcBlendAlpha", "_DstBlendAlpha"});
    engine::Shader::Register(std::string(ProjectileRibbon), {"_MainTex", "_Color"});
}

}  // namespace quorbit::ProjectileVfxShaders
