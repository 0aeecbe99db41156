#pragma once
// A shader with named property values: colours, floats, vectors and textures, shader keywords, a render
// queue and the instancing flag. Copying a material copies all of it; reading a property never set gives
// zero (clear for colours, none for textures).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"
#include "engine/ui/Shader.h"

namespace engine {

// Where an object made at run time may show up and go; flags combine.
enum class HideFlags : std::uint8_t {
    None = 0,
    HideInHierarchy = 1,
    DontSave = 2,
    // Kept when unreferenced assets are released.
    DontUnloadUnusedAsset = 4,
    HideAndDontSave = HideInHierarchy | DontSave | DontUnloadUnusedAsset,
};
constexpr HideFlags operator|(HideFlags x, HideFlags y) {
    return static_cast<HideFlags>(static_cast<std::uint8_t>(x) | static_cast<std::uint8_t>(y));
}
constexpr bool HasFlag(HideFlags flags, HideFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) == static_cast<std::uint8_t>(flag);
}

class Material {
public:
    // The texture property that mainTexture reads and writes.
    static constexpr std::string_view kMainTextureProperty = "_MainTex";
    // Opaque geometry; transparent effects draw from 3000.
    static constexpr int kDefaultRenderQueue = 2000;

    explicit Material(std::shared_ptr<const Shader> shader, std::string name = {})
        : shader_(std::move(shader)), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<const Shader> shader) { shader_ = std::move(shader); }
    // Whether the shader declares the property; false without a shader.
    bool HasProperty(std::string_view property) const { return shader_ && shader_->HasProperty(property); }

    void SetColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
    Color GetColor(std::string_view property) const;
    // Every colour set, by property name; recolouring walks these.
    const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }
    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    float GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value) { vectors_[std::string(property)] = value; }
    Vector4 GetVector(std::string_view property) const;
    // None clears the property.
    void SetTexture(std::string_view property, TextureHandle texture);
    TextureHandle GetTexture(std::string_view property) const;
    TextureHandle MainTexture() const { return GetTexture(kMainTextureProperty); }
    void SetMainTexture(TextureHandle texture) { SetTexture(kMainTextureProperty, std::move(texture)); }

    void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }

    int renderQueue = kDefaultRenderQueue;
    // Draws of this material may be merged into instanced batches.
    bool enableInstancing = false;
    HideFlags hideFlags = HideFlags::None;

private:
    std::shared_ptr<const Shader> shader_;
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, TextureHandle, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
