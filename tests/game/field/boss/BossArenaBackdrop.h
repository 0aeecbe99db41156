#pragma once
// A backdrop whose world bounds the test sets and which records the world motion it is given.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "field/backdrop/IScrollingBackdrop.h"

namespace quorbit {

class BossArenaBackdrop final : public engine::Component, public IScrollingBackdrop {
public:
    void SetFields(const nlohmann::json&) {}
    void Configure(engine::Camera&, engine::Vector3, int, bool, bool, bool) override {}
    void SetWorldMotion(float degrees, float travelSpeed) override { motions.push_back({degrees, travelSpeed}); }
    std::optional<engine::Rect> TryGetWorldBounds() const override { return bounds; }

    std::optional<engine::Rect> bounds;
    std::vector<engine::Vector2> motions;
};

}  // namespace quorbit
