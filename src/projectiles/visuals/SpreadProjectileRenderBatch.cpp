#include "projectiles/visuals/SpreadProjectileRenderBatch.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "projectiles/visuals/SpreadBatchGroup.h"
#include "projectiles/visuals/WeaponVfxBatchObjectCleanup.h"

namespace quorbit {
namespace {

constexpr std::size_t InitialEntryCapacity = 256;
constexpr std::int64_t NoFrame = -1;

struct BatchState {
    BatchState() { entries.reserve(InitialEntryCapacity); }

    bool enabled = true;
    // One per visual that ever registered; the objects stay put as the list grows.
    std::vector<std::unique_ptr<SpreadPelletTrail>> entries;
    std::unordered_map<SpreadBatchKey, SpreadBatchGroup, SpreadBatchKeyHash> groups;
    std::vector<SpreadBatchKey> staleGroupKeys;
    std::int64_t renderedFrame = NoFrame;
    bool hasRenderedContent = false;
};

BatchState& S() {
    static BatchState state;
    return state;
}

SpreadBatchGroup& Group(const std::shared_ptr<engine::Material>& material, int sortingOrder, bool particles) {
    const SpreadBatchKey key{material, sortingOrder, particles};
    auto& groups = S().groups;
    auto found = groups.find(key);
    if (found == groups.end()) found = groups.try_emplace(key, key).first;
    return found->second;
}

void ClearGroupMeshes(bool force) {
    BatchState& state = S();
    if (!force && !state.hasRenderedContent) return;
    for (auto& [key, group] : state.groups) group.Mesh().Clear();
    state.hasRenderedContent = false;
}

void RemoveStaleGroups() {
    BatchState& state = S();
    state.staleGroupKeys.clear();
    for (auto& [key, group] : state.groups) {
        if (group.Mesh().Valid()) continue;
        group.Mesh().Dispose();
        state.staleGroupKeys.push_back(key);
    }
    for (const SpreadBatchKey& key : state.staleGroupKeys) state.groups.erase(key);
}

ENGINE_REGISTER_STATICS(Game, &SpreadProjectileRenderBatch::ResetStatics);

}  // namespace

bool SpreadProjectileRenderBatch::Enabled() { return S().enabled; }

void SpreadProjectileRenderBatch::SetEnabled(bool enabled) { S().enabled = enabled; }

void SpreadProjectileRenderBatch::Register(engine::Component* owner, engine::GameObject* source,
                                           const SpreadPelletLook& look) {
    if (!owner || !source || !look.Material) return;
    auto& entries = S().entries;
    const auto same = std::ranges::find_if(entries, [owner](const auto& entry) { return entry->Owner() == owner; });
    if (same != entries.end()) {
        (*same)->Reset(look);
        return;
    }
    // The entry's place is unique to its owner for the whole process, so it serves as the jitter's id.
    const auto id = static_cast<std::uint32_t>(entries.size());
    entries.push_back(std::make_unique<SpreadPelletTrail>(*owner, *source, id));
    entries.back()->Reset(look);
}

void SpreadProjectileRenderBatch::Unregister(const engine::Component* owner) {
    if (!owner) return;
    bool any = false;
    for (const auto& entry : S().entries) {
        if (entry->Owner() != owner) continue;
        entry->Deactivate();
        any = true;
    }
    if (any) ClearGroupMeshes(false);
}

void SpreadProjectileRenderBatch::Render(float playbackSpeed) {
    BatchState& state = S();
    if (!state.enabled) return;
    WeaponVfxBatchObjectCleanup::CleanupOnce();
    RemoveStaleGroups();
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame == state.renderedFrame) return;
    state.renderedFrame = frame;

    const float dt = engine::Time::DeltaTime() * std::max(playbackSpeed, 0.01f);
    for (auto& [key, group] : state.groups) group.Mesh().Begin();
    bool drawn = false;
    for (std::size_t i = state.entries.size(); i-- > 0;) {
        SpreadPelletTrail& entry = *state.entries[i];
        if (!entry.Active()) continue;
        if (!entry.Valid()) {
            entry.Deactivate();
            continue;
        }
        entry.Sample(dt);
        const SpreadPelletLook& look = entry.Look();
        Group(look.Material, look.SortingOrder, false).Add(entry);
        Group(look.ParticleMaterial, look.SortingOrder + 1, true).Add(entry);
        drawn = true;
    }
    for (auto& [key, group] : state.groups) group.Mesh().Apply();
    state.hasRenderedContent = drawn;
}

void SpreadProjectileRenderBatch::ClearRenderedMeshes() {
    BatchState& state = S();
    for (const auto& entry : state.entries) entry->Deactivate();
    RemoveStaleGroups();
    ClearGroupMeshes(true);
    state.renderedFrame = NoFrame;
}

void SpreadProjectileRenderBatch::ResetStatics() {
    BatchState& state = S();
    for (auto& [key, group] : state.groups) group.Mesh().Dispose();
    state = BatchState{};
}

}  // namespace quorbit
