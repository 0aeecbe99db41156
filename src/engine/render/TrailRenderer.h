#pragma once
// A trail behind a moving object; headless, it keeps its settings and records clears.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// How a line faces: towards the camera, or along its transform's z axis.
enum class LineAlignment { View, TransformZ };
// How the texture runs along a line.
enum class LineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };

class TrailRenderer final : public Renderer {
public:
    // Adds points as the object moves.
    bool emitting = true;
    // Seconds a point lives.
    float time = 5;
    // World units at the head and the tail, used while the width curve has no keys.
    float startWidth = 1;
    float endWidth = 1;
    // The width from head (0) to tail (1), times the multiplier, in world units.
    AnimationCurve widthCurve;
    float widthMultiplier = 1;
    // The colour from head (0) to tail (1).
    Gradient colorGradient;
    // World units the object moves before a new point is added.
    float minVertexDistance = 0.1f;
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    // Extra vertices rounding each corner and each end.
    int numCornerVertices = 0;
    int numCapVertices = 0;
    // Asks for the object to go once the trail is empty; kept only.
    bool autodestruct = false;

    // Removes every point.
    void Clear() { ++clearCount_; }
    int ClearCount() const { return clearCount_; }

    // The settings above by name (alignment and textureMode by enumerator name, the curve and gradient in
    // RenderJson's forms), and the renderer fields.
    void SetFields(const nlohmann::json& fields);

private:
    int clearCount_ = 0;
};

}  // namespace engine
