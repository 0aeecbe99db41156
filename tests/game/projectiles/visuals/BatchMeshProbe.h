#pragma once
// Reads what the effect batches drew: the mesh renderer and mesh of a batch object found by name.

#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

// The live (not being destroyed) batch renderer of the name, or nullptr.
inline engine::MeshRenderer* BatchRenderer(std::string_view name) {
    for (engine::MeshRenderer* renderer : engine::MeshRenderer::All())
        if (renderer->GetGameObject().Name() == name && !renderer->GetGameObject().IsBeingDestroyed()) return renderer;
    return nullptr;
}

// Its mesh, or nullptr.
inline const engine::Mesh* BatchMesh(std::string_view name) {
    const engine::MeshRenderer* renderer = BatchRenderer(name);
    if (!renderer) return nullptr;
    const auto* filter = renderer->GetGameObject().GetComponent<engine::MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

template <typename T>
std::vector<T> Copy(std::span<const T> values) {
    return {values.begin(), values.end()};
}

// Whether two lists of points match to within a hundred-thousandth.
inline bool NearlyEqual(const std::vector<engine::Vector3>& a, const std::vector<engine::Vector3>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!engine::NearlyEqual(a[i], b[i], 1e-5f)) return false;
    return true;
}

// A component standing for the projectile visual that registers.
struct BatchOwner final : engine::Component {};

}  // namespace testing_support
