/*
 * Looks a path up in a cache first and, on a miss, reads the text asset, parses it and keeps the
 * result for later loads. Callers share ownership of one immutable Template, so a pointer obtained
 * earlier stays valid after ResetStatics empties the cache.
 */
#include "engine/scene/Templates.h"

#include <map>
#include <string>

#include "engine/core/Statics.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// std::less<> lets find compare a string_view directly, so a hit builds no std::string.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Template> Templates::Load(std::string_view path) {
    if (const auto it = Cache().find(path); it != Cache().end()) return it->second;
    const auto asset = Resources::LoadText(path);
    if (!asset) return nullptr;
    auto parsed = Template::Parse(path, asset->name, asset->text);
    if (!parsed) return nullptr;
    auto loaded = std::make_shared<const Template>(std::move(*parsed));
    Cache().emplace(std::string(path), loaded);
    return loaded;
}

void Templates::ResetStatics() { Cache().clear(); }

ENGINE_REGISTER_STATICS(Engine, &Templates::ResetStatics);

}  // namespace engine
