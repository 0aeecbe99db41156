#pragma once
// Component types by name, so that templates can create components and set their fields from
// JSON. A type registers itself from its own .cpp with ENGINE_REGISTER_COMPONENT.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Statics.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct ComponentType {
    std::string name;
    // Adds a new component of the type to the object.
    std::function<Component&(GameObject&)> add;
    // Sets the component's fields from a JSON object; fields it does not name keep their values.
    std::function<void(Component&, const nlohmann::json&)> setFields;
};

class ComponentRegistry {
public:
    // Returns true so that it can initialise a namespace-scope constant. A second type under a
    // taken name is refused with an error logged.
    static bool Register(ComponentType type);
    // The type registered under the name, or nullptr.
    static const ComponentType* Find(std::string_view name);
};

}  // namespace engine

// Registers Type under the name; Type has `void SetFields(const nlohmann::json&)`.
#define ENGINE_REGISTER_COMPONENT(Type, typeName)                                                        \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineComponentRegistered_, __LINE__) =              \
        ::engine::ComponentRegistry::Register(                                                           \
            {.name = typeName,                                                                           \
             .add = [](::engine::GameObject& object) -> ::engine::Component& {                           \
                 return object.AddComponent<Type>();                                                     \
             },                                                                                          \
             .setFields = [](::engine::Component& component, const nlohmann::json& fields) {             \
                 static_cast<Type&>(component).SetFields(fields);                                        \
             }})
