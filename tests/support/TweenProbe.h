#pragma once
// A float target for tweens that counts how often it was read and set.

#include <functional>

struct TweenProbe {
    float value = 0;
    int reads = 0;
    int sets = 0;

    std::function<float()> Get() {
        return [this] {
            ++reads;
            return value;
        };
    }
    std::function<void(float)> Set() {
        return [this](float v) {
            value = v;
            ++sets;
        };
    }
};
