#pragma once
// The drawing side of a graphic: an alpha that multiplies the graphic's own colour when it is drawn, so
// code can fade a graphic without touching the colour its owner set.

#include "engine/scene/Component.h"

namespace engine {

class CanvasRenderer final : public Component {
public:
    // The object's canvas renderer, added when it has none.
    static CanvasRenderer& Of(GameObject& object);

    float GetAlpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

private:
    float alpha_ = 1;
};

}  // namespace engine
