#pragma once
// The atlas of weapon and mount sprites: the asset "Config/WeaponVisualTheme".

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/render/SpriteAtlas.h"

namespace quorbit {

class WeaponVisualTheme {
public:
    static WeaponVisualTheme FromJson(const nlohmann::json& json);

    const std::shared_ptr<const engine::SpriteAtlas>& Atlas() const { return atlas_; }

private:
    std::shared_ptr<const engine::SpriteAtlas> atlas_;
};

}  // namespace quorbit
