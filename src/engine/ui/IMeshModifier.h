#pragma once
// A component beside a graphic that rewrites the triangles it draws (outlines, shadows, gradients).

#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    // Rewrites the triangle stream in place: every three vertices are one triangle.
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

}  // namespace engine
