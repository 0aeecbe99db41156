/*
 * Two function-local maps hold the component types: one owns each ComponentType under its name,
 * the other points into it by C++ type. Register fills both, Find searches by name and FindOf by
 * the type of a live component.
 */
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

// The pointers stay good because std::map never moves its nodes on insertion.
std::map<std::type_index, const ComponentType*>& ByType() {
    static std::map<std::type_index, const ComponentType*> byType;
    return byType;
}

}  // namespace

bool ComponentRegistry::Register(ComponentType type) {
    // A copy, because type is moved from below and the error message still needs the name.
    const std::string name = type.name;
    const auto [it, added] = Types().emplace(name, std::move(type));
    if (!added)
        Log::Error("[Engine] Component type '" + name + "' is already registered.");
    else
        ByType().emplace(it->second.type, &it->second);
    return true;
}

const ComponentType* ComponentRegistry::FindOf(const Component& component) {
    // Matches the exact dynamic type, so an unregistered subclass of a registered type is not
    // found.
    const auto it = ByType().find(typeid(component));
    return it == ByType().end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

}  // namespace engine
