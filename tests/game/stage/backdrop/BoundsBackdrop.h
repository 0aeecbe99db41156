#pragma once
// A backdrop whose world bounds the test sets and which records the world motion it is given, shipped as
// the field's backdrop template under a stage layout with one layer, so a field entered afterwards builds it.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "stage/StageField.h"
#include "stage/backdrop/IScrollingBackdrop.h"
#include "support/AssetFolder.h"

namespace quorbit {

class BoundsBackdrop final : public engine::Component, public IScrollingBackdrop {
public:
    void SetFields(const nlohmann::json&) {}
    void Configure(engine::Camera&, engine::Vector3, int, bool, bool, bool) override {}
    void SetWorldMotion(float degrees, float travelSpeed) override { motions.push_back({degrees, travelSpeed}); }
    std::optional<engine::Rect> TryGetWorldBounds() const override { return bounds; }

    std::optional<engine::Rect> bounds;
    std::vector<engine::Vector2> motions;

    static void Ship(const testing_support::AssetFolder& assets) {
        assets.Set("Config/StageLayout", R"({"_scrollingBackgrounds": [{}]})");
        assets.Set("Prefabs/InGame/PF_ScrollingBackground", R"({"components": [{"type": "BoundsBackdrop"}]})", ".json");
    }
    // The one the field built; none before.
    static BoundsBackdrop* Of(StageField& field) {
        engine::GameObject* object = field.Group("@Background").FindChild("ScrollingBackground");
        return object ? object->GetComponent<BoundsBackdrop>() : nullptr;
    }
};

}  // namespace quorbit
