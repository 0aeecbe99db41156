/*
 * Checks that a component type can be looked up by its registered name, added to an object and
 * given its fields from JSON. Turret is registered at file scope, and both tests rely on that
 * entry.
 */
#include "engine/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using engine::ComponentRegistry;
using ComponentRegistryTest = testing_support::EngineTest;

class Turret : public engine::Component {
public:
    void SetFields(const nlohmann::json& fields) {
        // The current value serves as the fallback, so a key that is absent leaves the field as it
        // was.
        range = fields.value("range", range);
        label = fields.value("label", label);
    }
    float range = 1;
    std::string label = "turret";
};

ENGINE_REGISTER_COMPONENT(Turret, "Turret");

TEST_F(ComponentRegistryTest, RegisteredTypeIsFoundByNameAndBuiltWithItsFields) {
    const engine::ComponentType* type = ComponentRegistry::Find("Turret");
    ASSERT_NE(type, nullptr);
    engine::GameObject& object = engine::GameObject::Create("Tower");
    engine::Component& added = type->add(object);
    type->setFields(added, nlohmann::json{{"range", 4.5}});
    const Turret* turret = object.GetComponent<Turret>();
    ASSERT_EQ(turret, &added);
    EXPECT_EQ(turret->range, 4.5f);
    EXPECT_EQ(turret->label, "turret") << "a field the JSON leaves out keeps its value";
    EXPECT_EQ(ComponentRegistry::Find("Turet"), nullptr);
}

TEST_F(ComponentRegistryTest, SecondTypeUnderATakenNameIsRefused) {
    engine::LogCapture log;
    // The result is true even though the name is taken, so the log tells of the refusal. This
    // entry has no add function; finding one afterwards shows that the first registration was
    // kept.
    EXPECT_TRUE(ComponentRegistry::Register({.name = "Turret"}));
    EXPECT_TRUE(log.Contains("[Engine] Component type 'Turret' is already registered."));
    EXPECT_TRUE(ComponentRegistry::Find("Turret")->add != nullptr);
}

}  // namespace
