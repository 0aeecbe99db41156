#pragma once
// Scrolls a background image downwards without a seam on unscaled time: its copy "ScrollDummy" (a
// descendant with an image) sits exactly one height above it and shows the same picture, and the background
// jumps back up by one height each time it has moved one. Without the copy or either image it logs what it
// needs every frame and stays put. Enabling and disabling put it back at rest.

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {

class UI_ScrollBG final : public engine::Component {
public:
    // Fields: scrollSpeed (layout units a second, default 45).
    void SetFields(const nlohmann::json& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { ResetPosition(); }

private:
    // Finds the parts; once all are there, remembers the rest position and lays out the copy.
    void Bind();
    void ResetPosition();
    // The copy one height above, with the same pivot; the wrap distance is the height.
    void LayoutCopy();
    void CopyImageSettings();

    float _scrollSpeed = 45;
    engine::Ref<engine::RectTransform> _scrollRoot;
    engine::Ref<engine::RectTransform> _dummy;
    engine::Ref<engine::Image> _sourceImage;
    engine::Ref<engine::Image> _dummyImage;
    engine::Vector2 _scrollOrigin;
    float _scrollDistance = 0;
    bool _cached = false;
    engine::ScopedConnection<> _resized;
};

}  // namespace quorbit
