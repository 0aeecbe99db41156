/*
 * Turns the sample points of pellet trails into triangles for one shared mesh. The key settles the
 * mesh's name, material and sorting order, and whether Add builds ribbons or squares. Both
 * builders only append, basing their indices on the vertex count they find, so many trails can
 * share the lists. The lists must be emptied before a new pass and applied to the mesh after it.
 */
#include "projectiles/visuals/SpreadBatchGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"

namespace quorbit {
namespace {

WeaponVfxBatchMeshSettings SettingsOf(const SpreadBatchKey& key) {
    // The prefixes must match those IsBatchObject tests, or the start-up sweep would miss the
    // object. The capacities are only a reserve: as squares, a full trail of 32 points takes 128
    // vertices and 192 indices, so 64 such trails fit before the lists have to grow.
    return {.Name = std::string(key.Particles ? "SpreadParticleBatch_" : "SpreadTrailBatch_") +
                    std::to_string(key.SortingOrder),
            .Material = key.Material,
            .SortingLayerName = "VFX",
            .SortingOrder = key.SortingOrder,
            .VertexCapacity = SpreadBatchGroup::VertexCapacity,
            .IndexCapacity = SpreadBatchGroup::IndexCapacity};
}

// How far through its life a point is, in [0, 1].
float LifeFraction(const SpreadPelletTrail& trail, int i) {
    // The 0.001 floor keeps a zero lifetime from dividing by zero; an age of 0.1 in a lifetime of
    // 0.4 gives 0.25.
    return engine::Mathf::Clamp01(std::max(trail.AgeAt(i), 0.0f) / std::max(trail.LifetimeAt(i), 0.001f));
}

engine::Color32 Faded(engine::Color color, float fraction) {
    return engine::Color32::FromColor(color.WithAlpha(color.a * (1 - fraction)));
}

void AppendRibbon(const SpreadPelletTrail& trail, int strand, engine::Vector3 right, WeaponVfxMeshLists& lists) {
    std::vector<engine::Vector3>& vertices = lists.Vertices;
    auto a = static_cast<std::uint32_t>(vertices.size());
    bool first = true;
    for (int i = 0; i < trail.Count(); ++i) {
        if (trail.StrandAt(i) != strand) continue;
        const engine::Vector3 point = trail.PositionAt(i);
        // Along the strand: from the previous point's first edge vertex, two places back.
        engine::Vector3 t = first ? right : point - vertices[vertices.size() - 2];
        if (t.SqrMagnitude() < 1e-6f) t = right;
        const float length = std::sqrt(t.x * t.x + t.y * t.y);
        // The direction turned a quarter turn in the XY plane: heading (1, 0) gives the side (0,
        // 1). A direction along z has no such side, so both vertices fall on the point, which
        // still keeps two per point as the indices need.
        const engine::Vector3 side = length > 1e-5f ? engine::Vector3{-t.y, t.x, 0} / length : engine::Vector3::Zero();
        const float fraction = LifeFraction(trail, i);
        const float halfWidth = trail.Look().Width * 0.5f * (1 - fraction);
        const engine::Color32 color = Faded(trail.Look().Color, fraction);
        vertices.push_back(point - side * halfWidth);
        vertices.push_back(point + side * halfWidth);
        lists.Colors.insert(lists.Colors.end(), {color, color});
        lists.Uv.insert(lists.Uv.end(), {{fraction, 0}, {fraction, 1}});
        if (!first) {
            // Joins the previous pair to the new one: with a at 10, the triangles are 10, 11, 12
            // and 11, 13, 12. A strand of one point yields no triangle.
            lists.Indices.insert(lists.Indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
            a += 2;
        }
        first = false;
    }
}

}  // namespace

std::size_t SpreadBatchKeyHash::operator()(const SpreadBatchKey& key) const {
    std::size_t hash = std::hash<const engine::Material*>{}(key.Material.get());
    hash = hash * 31 + std::hash<int>{}(key.SortingOrder);
    return hash * 31 + (key.Particles ? 1 : 0);
}

SpreadBatchGroup::SpreadBatchGroup(const SpreadBatchKey& key) : particles_(key.Particles), mesh_(SettingsOf(key)) {}

void SpreadBatchGroup::Add(const SpreadPelletTrail& trail) {
    if (particles_)
        AppendParticles(trail, mesh_.Lists);
    else
        AppendRibbons(trail, mesh_.Lists);
}

void SpreadBatchGroup::AppendRibbons(const SpreadPelletTrail& trail, WeaponVfxMeshLists& lists) {
    const engine::Vector3 right = trail.SourceRight();
    for (int strand = 0; strand < SpreadPelletTrail::Strands; ++strand) AppendRibbon(trail, strand, right, lists);
}

void SpreadBatchGroup::AppendParticles(const SpreadPelletTrail& trail, WeaponVfxMeshLists& lists) {
    for (int i = 0; i < trail.Count(); ++i) {
        const float fraction = LifeFraction(trail, i);
        const float h = trail.Look().Width * 0.5f * (1 - fraction);
        // h is half the side; a point shrunk this far adds to none of the lists, so they stay in
        // step.
        if (h <= 1e-4f) continue;
        const engine::Vector3 p = trail.PositionAt(i);
        const auto s = static_cast<std::uint32_t>(lists.Vertices.size());
        lists.Vertices.insert(lists.Vertices.end(), {{p.x - h, p.y - h, p.z},
                                                     {p.x - h, p.y + h, p.z},
                                                     {p.x + h, p.y + h, p.z},
                                                     {p.x + h, p.y - h, p.z}});
        const engine::Color32 color = Faded(trail.Look().ParticleColor, fraction);
        lists.Colors.insert(lists.Colors.end(), {color, color, color, color});
        lists.Uv.insert(lists.Uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        lists.Indices.insert(lists.Indices.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
    }
}

}  // namespace quorbit
