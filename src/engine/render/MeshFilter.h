#pragma once
// Holds the mesh its object's mesh renderer draws.

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter final : public Component {
public:
    // Shared with whoever else holds it; none draws nothing.
    std::shared_ptr<Mesh> sharedMesh;

    // Meshes are made by code, so a template sets nothing.
    void SetFields(const nlohmann::json& fields) { (void)fields; }
};

}  // namespace engine
