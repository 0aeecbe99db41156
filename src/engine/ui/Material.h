#pragma once
// A shader with named property values: colours, floats and vectors. Copying a material copies
// its values; reading a property never set gives zero (clear for colours).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Shader.h"

namespace engine {

class Material {
public:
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
    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    float GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value) { vectors_[std::string(property)] = value; }
    Vector4 GetVector(std::string_view property) const;

private:
    std::shared_ptr<const Shader> shader_;
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

}  // namespace engine
