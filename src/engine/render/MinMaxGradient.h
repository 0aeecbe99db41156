#pragma once
// A particle colour as the particle modules take it: one colour, random between two colours, a
// gradient over the particle's life, random between two gradients, or a random colour picked from a
// gradient.

#include "engine/math/Color.h"
#include "engine/render/Gradient.h"

namespace engine {

enum class ParticleGradientMode { Color, TwoColors, Gradient, TwoGradients, RandomColor };

struct MinMaxGradient {
    ParticleGradientMode mode = ParticleGradientMode::Color;
    // Color uses colorMax; TwoColors both.
    Color colorMin = Color::White();
    Color colorMax = Color::White();
    // Gradient and RandomColor use gradientMax; TwoGradients both.
    Gradient gradientMin;
    Gradient gradientMax;

    static MinMaxGradient FromColor(Color color) { return {.colorMin = color, .colorMax = color}; }
    static MinMaxGradient TwoColors(Color min, Color max) {
        return {.mode = ParticleGradientMode::TwoColors, .colorMin = min, .colorMax = max};
    }
    static MinMaxGradient FromGradient(Gradient gradient) {
        return {.mode = ParticleGradientMode::Gradient, .gradientMax = std::move(gradient)};
    }
    static MinMaxGradient TwoGradients(Gradient min, Gradient max) {
        return {.mode = ParticleGradientMode::TwoGradients, .gradientMin = std::move(min), .gradientMax = std::move(max)};
    }
    static MinMaxGradient RandomColor(Gradient gradient) {
        return {.mode = ParticleGradientMode::RandomColor, .gradientMax = std::move(gradient)};
    }

    bool operator==(const MinMaxGradient&) const = default;
};

}  // namespace engine
