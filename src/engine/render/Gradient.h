#pragma once
// A colour over a normalised time [0, 1]: colour keys and alpha keys, read apart and joined.
// Blend interpolates between neighbouring keys; Fixed takes the first key at or after the time.
// Before the first and after the last key the end key holds; no colour keys read as white, no
// alpha keys as opaque.

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;

    constexpr bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    constexpr bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    Gradient() = default;
    // Keys are kept sorted by time.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
    GradientMode Mode() const { return mode_; }

    // The colour keys' rgb with the alpha keys' alpha at the time.
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
