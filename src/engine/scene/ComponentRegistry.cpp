#include "engine/scene/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Filled during static initialisation and never reset: registrations come from the program itself.
std::map<std::string, ComponentType, std::less<>>& Types() {
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}

}  // namespace

bool ComponentRegistry::Register(ComponentType type) {
    const std::string name = type.name;
    if (!Types().emplace(name, std::move(type)).second)
        Log::Error("[Engine] Component type '" + name + "' is already registered.");
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

}  // namespace engine
