/*
 * Keeps a single map from name to shader that Register fills, Find reads and ResetStatics empties.
 * The shaders are shared and const, so a holder keeps its shader alive after a replacement or a
 * reset.
 */
#include "engine/ui/Shader.h"

#include <algorithm>
#include <map>

#include "engine/core/Statics.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& Shaders() {
    // The transparent comparator lets Find search by string_view without building a string.
    static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
    return shaders;
}

}  // namespace

std::shared_ptr<const Shader> Shader::Register(std::string name, std::vector<std::string> properties) {
    // Copies the name, since the next line still needs it as the key.
    auto shader = std::make_shared<const Shader>(name, std::move(properties));
    Shaders()[std::move(name)] = shader;
    return shader;
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    const auto it = Shaders().find(name);
    return it == Shaders().end() ? nullptr : it->second;
}

void Shader::ResetStatics() { Shaders().clear(); }

bool Shader::HasProperty(std::string_view property) const {
    return std::find(properties_.begin(), properties_.end(), property) != properties_.end();
}

ENGINE_REGISTER_STATICS(Engine, &Shader::ResetStatics);

}  // namespace engine
