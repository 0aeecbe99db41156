#pragma once
// The host's source of view templates for the registry.

#include <memory>
#include <string_view>

#include "engine/scene/Template.h"

namespace halvicorn {

class IUITemplateProvider {
public:
    virtual ~IUITemplateProvider() = default;
    // The template registered under the key; nullptr when there is none.
    virtual std::shared_ptr<const engine::Template> Provide(std::string_view key) = 0;
};

}  // namespace halvicorn
