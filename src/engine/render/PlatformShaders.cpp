/*
 * Announces the platform's built-in shaders to the shader registry, each under its name with the
 * properties it declares.
 */
#include "engine/render/PlatformShaders.h"

#include <string>

#include "engine/ui/Shader.h"
#include "engine/ui/TextSpriteAsset.h"

namespace engine::PlatformShaders {

void Register() {
    Shader::Register(std::string(DefaultSprite), {"_MainTex", "_Color"});
    Shader::Register(std::string(DefaultUI), {"_MainTex", "_Color"});
    Shader::Register(std::string(TextSpriteAsset::ShaderName), {"_MainTex", "_Color"});
    // Property names differ between the particle shaders: colour is _BaseColor here, _Color in the
    // standard one and _TintColor in the two legacy ones, so code that sets a colour has to match
    // the shader.
    Shader::Register(std::string(PipelineParticlesUnlit),
                     {"_BaseMap", "_BaseColor", "_Surface", "_Blend", "_Cull", "_ZWrite", "_AlphaClip", "_SrcBlend",
                      "_DstBlend", "_SrcBlendAlpha", "_DstBlendAlpha"});
    Shader::Register(std::string(StandardParticlesUnlit), {"_MainTex", "_Color", "_Cull", "_ZWrite"});
    Shader::Register(std::string(LegacyParticlesAdditive), {"_MainTex", "_TintColor"});
    Shader::Register(std::string(LegacyParticlesAlphaBlended), {"_MainTex", "_TintColor"});
}

}  // namespace engine::PlatformShaders
