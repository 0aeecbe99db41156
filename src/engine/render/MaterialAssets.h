#pragma once
// Materials and shaders stored in the assets folder as JSON, loaded once per resource path for the whole
// process (misses included), so everything that names one path shares one object.
//   shader:   {"name": "Quorbit/VFX/ParticleUnlit", "properties": ["_Color", "_MainTex", ...]}
//   material: {"shader": "<shader resource path>", "colors": {"_Color": [r, g, b, a]}, "floats": {"_Cull": 0},
//              "textures": {"_MainTex": "<texture resource path>"}, "keywords": ["_ALPHABLEND_ON"],
//              "renderQueue": 3000, "enableInstancing": false}
// A material takes its file's name. A file that is not valid JSON, or a material whose shader is missing,
// is logged; the latter loads without a shader.

#include <memory>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/ui/Material.h"
#include "engine/ui/Shader.h"

namespace engine::MaterialAssets {

// The material at the resource path; none when there is no such file or it is not valid JSON.
std::shared_ptr<Material> LoadMaterial(std::string_view path);
// The shader at the resource path, findable by its name from then on; the shader already registered under
// that name when there is one. None when there is no such file, it is not valid JSON or it has no name.
std::shared_ptr<const Shader> LoadShader(std::string_view path);
// The shader registered under the name, else the first shader asset under "Shaders" (in resource-path order)
// that bears the name, loaded and so registered; none when neither exists. The assets are looked through
// once per process.
std::shared_ptr<const Shader> FindShader(std::string_view name);
// A texture handle for the resource path, one per path.
TextureHandle LoadTexture(std::string_view path);

void ResetStatics();

}  // namespace engine::MaterialAssets
