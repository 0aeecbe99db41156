#pragma once
// Base of the components whose state feeds the layout: rects, layout elements, layout groups and
// fitters. Enabling or disabling one, or changing one of its settings, marks the layout its object
// takes part in, so the next UI pass lays out that layout and no other.

#include "engine/scene/Component.h"

namespace engine {

class LayoutComponent : public Component {
protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

    // Marks the layout its object takes part in; nothing while it is inactive or disabled, when it
    // does not take part.
    void SetDirty() const;
    // Writes a setting and marks the layout when the value changed.
    template <typename T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
};

}  // namespace engine
