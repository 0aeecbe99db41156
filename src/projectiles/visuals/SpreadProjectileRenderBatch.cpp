/*
 * Draws all registered pellets from one process-wide state. Register adds or restarts a trail;
 * Render ages each active trail, appends it to the groups of its ribbon and particle materials,
 * then hands the lists to the meshes. Trails are deactivated rather than erased, so an owner that
 * returns finds its entry again; only ResetStatics drops them.
 */
#include "projectiles/visuals/SpreadProjectileRenderBatch.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "projectiles/visuals/SpreadBatchGroup.h"
#include "projectiles/visuals/WeaponVfxBatchGroups.h"
#include "projectiles/visuals/WeaponVfxBatchObjectCleanup.h"

namespace quorbit {
namespace {

constexpr std::size_t InitialEntryCapacity = 256;
constexpr std::int64_t NoFrame = -1;

struct BatchState {
    BatchState() { entries.reserve(InitialEntryCapacity); }

    bool enabled = true;
    // One per visual that ever registered.
    std::vector<SpreadPelletTrail> entries;
    WeaponVfxBatchGroups<SpreadBatchKey, SpreadBatchGroup, SpreadBatchKeyHash> groups;
    std::int64_t renderedFrame = NoFrame;
};

BatchState& S() {
    static BatchState state;
    return state;
}

ENGINE_REGISTER_STATICS(Game, &SpreadProjectileRenderBatch::ResetStatics);

}  // namespace

bool SpreadProjectileRenderBatch::Enabled() { return S().enabled; }

void SpreadProjectileRenderBatch::SetEnabled(bool enabled) { S().enabled = enabled; }

void SpreadProjectileRenderBatch::Register(engine::Component* owner, engine::GameObject* source,
                                           const SpreadPelletLook& look) {
    if (!owner || !source || !look.Material) return;
    auto& entries = S().entries;
    const auto same = std::ranges::find_if(entries, [owner](const auto& entry) { return entry.Owner() == owner; });
    if (same != entries.end()) {
        same->Reset(look);
        return;
    }
    // The entry's place is unique to its owner for the whole process, so it serves as the jitter's id.
    const auto id = static_cast<std::uint32_t>(entries.size());
    entries.emplace_back(*owner, *source, id).Reset(look);
}

void SpreadProjectileRenderBatch::Unregister(const engine::Component* owner) {
    if (!owner) return;
    bool any = false;
    for (SpreadPelletTrail& entry : S().entries) {
        if (entry.Owner() != owner) continue;
        entry.Deactivate();
        any = true;
    }
    // Pellets share meshes, so one cannot be taken out alone. Further calls before the next
    // drawing pass find nothing rendered and skip the clearing.
    if (any) S().groups.ClearMeshes(false);
}

void SpreadProjectileRenderBatch::Render(float playbackSpeed) {
    BatchState& state = S();
    if (!state.enabled) return;
    WeaponVfxBatchObjectCleanup::CleanupOnce();
    // A group whose scene object is gone must go before the pass, or At would return it and its
    // Apply would do nothing.
    state.groups.RemoveStale();
    const std::int64_t frame = engine::Time::FrameCount();
    // A second pass in one frame would age the points by the same time twice.
    if (frame == state.renderedFrame) return;
    state.renderedFrame = frame;

    // A speed of 0 still ages the trails slowly: a frame of 0.02 s counts as 0.0002 s.
    const float dt = engine::Time::DeltaTime() * std::max(playbackSpeed, 0.01f);
    state.groups.BeginAll();
    bool drawn = false;
    for (std::size_t i = state.entries.size(); i-- > 0;) {
        SpreadPelletTrail& entry = state.entries[i];
        if (!entry.Active()) continue;
        if (!entry.Valid()) {
            entry.Deactivate();
            continue;
        }
        entry.Sample(dt);
        const SpreadPelletLook& look = entry.Look();
        // A group first made here missed BeginAll but starts with empty lists. For sorting order 5
        // the ribbons use 5 and the squares 6.
        state.groups.At({look.Material, look.SortingOrder, false}).Add(entry);
        state.groups.At({look.ParticleMaterial, look.SortingOrder + 1, true}).Add(entry);
        drawn = true;
    }
    // Applied even when nothing was drawn, so the emptied lists remove the last frame's triangles.
    state.groups.ApplyAll(drawn);
}

void SpreadProjectileRenderBatch::ClearRenderedMeshes() {
    BatchState& state = S();
    for (SpreadPelletTrail& entry : state.entries) entry.Deactivate();
    state.groups.RemoveStale();
    state.groups.ClearMeshes(true);
    state.renderedFrame = NoFrame;
}

void SpreadProjectileRenderBatch::ResetStatics() {
    BatchState& state = S();
    // Goes first, as replacing the state would drop the groups without destroying their scene
    // objects.
    state.groups.DisposeAll();
    state = BatchState{};
}

}  // namespace quorbit
