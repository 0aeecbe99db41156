#pragma once
// Component types by name, so that templates can create components and set their fields from
// JSON. A type registers itself from its own .cpp with ENGINE_REGISTER_COMPONENT.

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/Statics.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Writes a recorded state back into a component of the type it was recorded from.
using StateRestorer = std::function<void(Component&)>;

struct ComponentType {
    std::string name;
    // Adds a new component of the type to the object.
    std::function<Component&(GameObject&)> add;
    // Sets the component's fields from a JSON object; fields it does not name keep their values.
    std::function<void(Component&, const nlohmann::json&)> setFields;
    // The component's fields as setFields reads them; empty when the type cannot be cloned.
    std::function<nlohmann::json(const Component&)> getFields;
    // Records the component's state as a typed value and returns what writes it back; empty when
    // the type has no `State CaptureState() const` with `void RestoreState(const State&)`.
    std::function<StateRestorer(const Component&)> captureState;
    std::type_index type = typeid(void);
};

namespace detail {
// Types with `nlohmann::json GetFields() const` can be cloned from a live object.
template <typename T>
std::function<nlohmann::json(const Component&)> FieldGetter() {
    if constexpr (requires(const T& component) {
                      { component.GetFields() } -> std::convertible_to<nlohmann::json>;
                  }) {
        return [](const Component& component) { return static_cast<const T&>(component).GetFields(); };
    } else {
        return {};
    }
}

// Types with CaptureState and RestoreState can be put back into a recorded state without JSON.
template <typename T>
std::function<StateRestorer(const Component&)> StateCapturer() {
    if constexpr (requires(const T& recorded, T& target) { target.RestoreState(recorded.CaptureState()); }) {
        return [](const Component& component) -> StateRestorer {
            return [state = static_cast<const T&>(component).CaptureState()](Component& target) {
                static_cast<T&>(target).RestoreState(state);
            };
        };
    } else {
        return {};
    }
}
}  // namespace detail

class ComponentRegistry {
public:
    // Returns true so that it can initialise a namespace-scope constant. A second type under a
    // taken name is refused with an error logged.
    static bool Register(ComponentType type);
    // The type registered under the name, or nullptr.
    static const ComponentType* Find(std::string_view name);
    // The registered type of a live component, or nullptr when its type is not registered.
    static const ComponentType* FindOf(const Component& component);
};

}  // namespace engine

// Registers Type under the name; Type has `void SetFields(const nlohmann::json&)`,
// `nlohmann::json GetFields() const` when live objects carrying it may be cloned, and
// `State CaptureState() const` with `void RestoreState(const State&)` when pools put it back.
// clang-format off
#define ENGINE_REGISTER_COMPONENT(Type, typeName)                                                        \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineComponentRegistered_, __LINE__) =              \
        ::engine::ComponentRegistry::Register(                                                           \
            {.name = typeName,                                                                           \
             .add = [](::engine::GameObject& object) -> ::engine::Component& {                           \
                 return object.AddComponent<Type>();                                                     \
             },                                                                                          \
             .setFields = [](::engine::Component& component, const nlohmann::json& fields) {             \
                 static_cast<Type&>(component).SetFields(fields);                                        \
             },                                                                                          \
             .getFields = ::engine::detail::FieldGetter<Type>(),                                         \
             .captureState = ::engine::detail::StateCapturer<Type>(),                                    \
             .type = typeid(Type)})
// clang-format on
