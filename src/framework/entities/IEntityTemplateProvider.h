#pragma once
// Where Entities finds the template of a key.

#include <memory>
#include <string_view>

#include "engine/scene/Template.h"

namespace halvicorn {

class IEntityTemplateProvider {
public:
    virtual ~IEntityTemplateProvider() = default;

    // The template of the key; none when there is none.
    virtual std::shared_ptr<const engine::Template> Provide(std::string_view key) = 0;
};

}  // namespace halvicorn
