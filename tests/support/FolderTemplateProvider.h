#pragma once
// Serves view templates from "Prefabs/UI/<key>" of the assets folder, counting the questions.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Templates.h"
#include "framework/ui/IUITemplateProvider.h"

namespace testing_support {

class FolderTemplateProvider final : public halvicorn::IUITemplateProvider {
public:
    std::shared_ptr<const engine::Template> Provide(std::string_view key) override {
        ++requests;
        return engine::Templates::Load("Prefabs/UI/" + std::string(key));
    }

    int requests = 0;
};

}  // namespace testing_support
