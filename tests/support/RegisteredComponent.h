#pragma once
// Adds a component by its registered name and sets its fields from JSON, as a template would.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

template <typename T>
T& AddRegistered(engine::GameObject& object, const char* name, const char* fieldsJson) {
    const engine::ComponentType* type = engine::ComponentRegistry::Find(name);
    EXPECT_NE(type, nullptr) << name;
    engine::Component& added = type->add(object);
    type->setFields(added, nlohmann::json::parse(fieldsJson));
    return static_cast<T&>(added);
}

}  // namespace testing_support
