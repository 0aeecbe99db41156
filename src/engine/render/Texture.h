#pragma once
// What a material's texture property points at: a named image. Headless, an asset texture is only its
// name and resource path; runtime textures that hold pixels derive from it.

#include <memory>
#include <string>

namespace engine {

class Texture {
public:
    explicit Texture(std::string name, std::string path = {}) : name_(std::move(name)), path_(std::move(path)) {}
    virtual ~Texture() = default;

    const std::string& Name() const { return name_; }
    // The resource path it was loaded from; empty for a texture made at run time.
    const std::string& Path() const { return path_; }

private:
    std::string name_;
    std::string path_;
};

using TextureHandle = std::shared_ptr<const Texture>;

}  // namespace engine
