#pragma once
// A trail behind a moving object; headless, it keeps its settings and records clears.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
public:
    // Adds points as the object moves.
    bool emitting = true;
    // Seconds a point lives.
    float time = 5;
    // World units at the head and the tail.
    float startWidth = 1;
    float endWidth = 1;
    // Asks for the object to go once the trail is empty; kept only.
    bool autodestruct = false;

    // Removes every point.
    void Clear() { ++clearCount_; }
    int ClearCount() const { return clearCount_; }

    void SetFields(const nlohmann::json& fields);

private:
    int clearCount_ = 0;
};

}  // namespace engine
