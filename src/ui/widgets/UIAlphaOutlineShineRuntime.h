#pragma once
// An animated outline-and-shine material put on one image for as long as this object lives (or until
// Dispose). Its owner ticks it every frame with the unscaled frame time; the shine crosses the image
// once every 1 / 0.55 s. Without the shader the image keeps its material and nothing happens.

#include <memory>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace quorbit {

class UIAlphaOutlineShineRuntime {
public:
    static constexpr std::string_view ShaderName = "Quorbit/UI/Alpha Outline Shine";
    // Crossings per second.
    static constexpr float ShineSpeed = 0.55f;

    explicit UIAlphaOutlineShineRuntime(engine::Image* image);
    UIAlphaOutlineShineRuntime(const UIAlphaOutlineShineRuntime&) = delete;
    UIAlphaOutlineShineRuntime& operator=(const UIAlphaOutlineShineRuntime&) = delete;
    ~UIAlphaOutlineShineRuntime() { Dispose(); }

    // Moves the shine on by the seconds (negative counts as 0), on the shine material and on the material
    // the image renders with when that is another one with the shine's offset.
    void Tick(float unscaledDeltaTime);
    // Gives the image back its own material, unless something else replaced the shine meanwhile, and drops
    // the shine material. Safe to repeat.
    void Dispose();

private:
    engine::Ref<engine::Image> image_;
    std::shared_ptr<engine::Material> originalMaterial_;
    std::shared_ptr<engine::Material> material_;
    float offset_ = 0;
};

}  // namespace quorbit
