#pragma once
// Shaders by name, each with the properties it declares. Shaders are registered by whoever
// provides them (the app at start, tests); nothing is compiled in this headless engine.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader {
public:
    Shader(std::string name, std::vector<std::string> properties)
        : name_(std::move(name)), properties_(std::move(properties)) {}

    // Registers a shader, replacing one of the same name, and returns it.
    static std::shared_ptr<const Shader> Register(std::string name, std::vector<std::string> properties);
    // The shader registered under the name, or nullptr.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    static void ResetStatics();

    const std::string& Name() const { return name_; }
    bool HasProperty(std::string_view property) const;

private:
    std::string name_;
    std::vector<std::string> properties_;
};

}  // namespace engine
