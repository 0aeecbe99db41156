#pragma once
// A component beside a graphic that changes the material it draws with (a mask, an outline shader).

#include <memory>

#include "engine/ui/Material.h"

namespace engine {

class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    // The material to draw with in place of base; base itself to change nothing. Base is none for the
    // default material.
    virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& base) = 0;
};

}  // namespace engine
