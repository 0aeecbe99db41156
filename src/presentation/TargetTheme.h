#pragma once
// Monster sprite naming and atlas: the asset "Config/TargetTheme".

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/SpriteAtlas.h"

namespace quorbit {

class TargetTheme {
public:
    static TargetTheme FromJson(const nlohmann::json& json);

    const std::shared_ptr<const engine::SpriteAtlas>& MonsterAtlas() const { return monsterAtlas_; }
    // "Enemy" when the stored prefix is blank.
    std::string TargetSpritePrefix() const;
    // "F" when the stored prefix is blank.
    std::string TargetVariantPrefix() const;
    // At least 1.
    int TargetVariantCount() const;

private:
    std::shared_ptr<const engine::SpriteAtlas> monsterAtlas_;
    std::string targetSpritePrefix_ = "Enemy";
    std::string targetVariantPrefix_ = "F";
    int targetVariantCount_ = 3;
};

}  // namespace quorbit
