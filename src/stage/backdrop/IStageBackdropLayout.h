#pragma once
// The current theme's stage layout as far as the backdrop controller asks it.

namespace quorbit {

class IStageBackdropLayout {
public:
    virtual ~IStageBackdropLayout() = default;

    // True when a stage layout exists and lists at least one scrolling background layer.
    virtual bool HasBackdropLayers() const = 0;
};

}  // namespace quorbit
