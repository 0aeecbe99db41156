#pragma once
// Bobs its rect above its rest position on unscaled time: a smooth rise to the height at half the period
// and back. Enabling starts a period from rest; disabling puts it back at rest.

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {

class UI_UpwardFloat final : public engine::Component {
public:
    // Fields: height (layout units, default 18), duration (the period in seconds, default 3.2).
    void SetFields(const nlohmann::json& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // Takes its rect and remembers its anchored position as the rest position.
    void TakeRest();

    float _height = 18;
    float _duration = 3.2f;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _origin;
    float _elapsed = 0;
};

}  // namespace quorbit
