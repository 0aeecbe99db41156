#pragma once
// The fixture templates under "Prefabs/UI/" spawned on a fresh canvas, as a screen would hold them.

#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "support/UiDriver.h"

namespace testing_support {

class UiTemplates {
public:
    // Points the resources at the test fixtures.
    static void UseFixtures() { engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources"); }

    // The template "Prefabs/UI/<key>" under a new canvas, laid out so that taps land; fails the test
    // (and throws) when the template is missing.
    static engine::GameObject& Spawn(std::string_view key) {
        const auto source = engine::Templates::Load("Prefabs/UI/" + std::string(key));
        if (!source) {
            ADD_FAILURE() << "no template Prefabs/UI/" << key;
            throw std::runtime_error("missing template");
        }
        engine::GameObject& object = engine::Instantiate(*source, &UiDriver::CreateCanvas("Canvas"));
        UiDriver::Frames(1);
        return object;
    }
};

}  // namespace testing_support
