/*
 * Draws baked weapon effects together by collecting the current frame's meshes of every registered
 * entry into shared layer groups. An owner registers a clip, and each render call advances the
 * entries, drops finished or invalid ones, adds the remaining draws to the group for their
 * material and sorting, and then applies all groups at once. Recoloured materials, mesh geometry
 * and clip radii are worked out on first use and cached until everything is cleared. All of it
 * shares one state, which keeps at most one entry per owner.
 */
#include "projectiles/visuals/BakedWeaponVfxBatch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "core/resources/MaterialLoader.h"
#include "core/resources/ResourceManager.h"
#include "projectiles/visuals/BakedWeaponVfxBatchEntry.h"
#include "projectiles/visuals/BakedWeaponVfxLayerGroup.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"
#include "projectiles/visuals/WeaponVfxBatchGroups.h"
#include "projectiles/visuals/WeaponVfxBatchObjectCleanup.h"

namespace quorbit {
namespace {

// Reserved up front so that ordinary registering doesn't reallocate the list; more entries than
// this still fit.
constexpr std::size_t InitialEntryCapacity = 256;
// Smallest visual radius reported, and the limit at or below which a clip counts as having no
// glow.
constexpr float LeastRadius = 0.01f;

// A clip recoloured for a grade; the key holds the clip, so no other clip can take its address.
struct GradedClipKey {
    Asset<BakedWeaponVfxClip> clip;
    WeaponGrade grade;
    bool operator==(const GradedClipKey&) const = default;
};

struct GradedClipKeyHash {
    std::size_t operator()(const GradedClipKey& key) const {
        // Hashes the clip by address and mixes in the grade, so the grades of one clip get
        // different hashes.
        return std::hash<const BakedWeaponVfxClip*>{}(key.clip.get()) * 31 + static_cast<std::size_t>(key.grade);
    }
};

// A draw as a pass uses it: its graded material (none where it has none) and its cached geometry (none
// without a mesh).
struct GradedDraw {
    std::shared_ptr<engine::Material> material;
    const BakedWeaponVfxMeshGeometry* geometry = nullptr;
};

// Every draw of every frame, frame after frame.
struct GradedClipDraws {
    // Where each frame begins in the flat list. Frames with 3 and 2 draws give starts 0 and 3, so
    // the second draw of the second frame is at index 4.
    std::vector<std::size_t> frameStarts;
    std::vector<GradedDraw> draws;
};

struct BatchState {
    BatchState() { entries.reserve(InitialEntryCapacity); }

    // New entries go to the end, and an owner's old entry is removed before its new one is added.
    std::vector<BakedWeaponVfxBatchEntry> entries;
    // One group per material, sorting layer and sorting order; entries that agree on all three
    // share it.
    WeaponVfxBatchGroups<BakedWeaponVfxLayerDrawKey, BakedWeaponVfxLayerGroup, BakedWeaponVfxLayerDrawKeyHash> groups;
    std::unordered_map<BakedWeaponVfxMeshGeometryKey, BakedWeaponVfxMeshGeometry, BakedWeaponVfxMeshGeometryKeyHash>
        geometryCache;
    std::unordered_map<const BakedWeaponVfxClip*, float> clipVisualRadii;
    std::unordered_map<const BakedWeaponVfxClip*, float> clipPeakGlowRadii;
    // Saves each draw of each pass a material lookup by path, a recolouring cache lookup and a geometry
    // lookup. Its geometry pointers stay valid as the geometry cache keeps its values in place and both are
    // emptied together.
    std::unordered_map<GradedClipKey, GradedClipDraws, GradedClipKeyHash> gradedClips;
};

BatchState& S() {
    static BatchState state;
    return state;
}

// The largest reach of the draws' boxes from the origin along x or y, over every frame; 0 for none.
float ClipReach(const BakedWeaponVfxClip& clip, bool glowOnly) {
    float reach = 0;
    for (int f = 0; f < clip.FrameCount(); ++f) {
        for (const BakedWeaponVfxDraw& draw : clip.FrameAt(f).Draws) {
            // Draws without a mesh have no bounds to measure. In the glow pass the other colour
            // roles are left out as well.
            if (!draw.Mesh || (glowOnly && draw.ColorRole != BakedWeaponVfxColorRole::Glow)) continue;
            const engine::Bounds& box = draw.Mesh->GetBounds();
            // The farther edge of the box on each axis, whichever side it lies on: a centre at
            // -0.5 with an extent of 1 reaches 1.5. Depth is ignored.
            reach = std::max({reach, std::abs(box.center.x) + box.extents.x, std::abs(box.center.y) + box.extents.y});
        }
    }
    return reach;
}

float CachedRadius(std::unordered_map<const BakedWeaponVfxClip*, float>& cache, const BakedWeaponVfxClip& clip,
                   float (*compute)(const BakedWeaponVfxClip&)) {
    const auto [found, added] = cache.try_emplace(&clip, 0.0f);
    // Computing the glow radius may fill the visual radius cache. That is a different map, so the
    // entry found here stays valid.
    if (added) found->second = compute(clip);
    return found->second;
}

const GradedClipDraws& GradedDraws(const Asset<BakedWeaponVfxClip>& clip, WeaponGrade grade) {
    const auto [found, added] = S().gradedClips.try_emplace({clip, grade});
    // The list is built once for all frames of the clip, so later changes to its draws or
    // materials aren't picked up until the cache is cleared.
    if (added) {
        GradedClipDraws& graded = found->second;
        for (int f = 0; f < clip->FrameCount(); ++f) {
            graded.frameStarts.push_back(graded.draws.size());
            // A draw lacking a material or mesh still gets a slot. Leaving it out would shift the
            // indices and pair later draws with the wrong material.
            for (const BakedWeaponVfxDraw& draw : clip->FrameAt(f).Draws)
                graded.draws.push_back(
                    {.material = BakedWeaponVfxBatch::GradeMaterial(draw, grade),
                     .geometry = draw.Mesh ? &BakedWeaponVfxBatch::Geometry(draw.Mesh, draw.SubMesh) : nullptr});
        }
    }
    return found->second;
}

// Draws the entry's current frame; true when it added anything.
bool DrawEntry(const BakedWeaponVfxBatchEntry& entry) {
    bool added = false;
    const BakedWeaponVfxClip& clip = entry.Clip();
    const engine::Matrix4x4 matrix = entry.Matrix();
    const int frame = clip.FrameIndex(entry.Elapsed());
    const auto& draws = clip.FrameAt(frame).Draws;
    const GradedClipDraws& graded = GradedDraws(entry.ClipAsset(), entry.Grade());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // Both lists follow the same order, so the draw's index within its frame, added to the
        // frame's start, finds its resolved form.
        const GradedDraw& resolved = graded.draws[graded.frameStarts[frame] + i];
        // The colour role is asked of the entry at each draw and not cached, because an entry can
        // hide its projectile body while it runs.
        if (!resolved.geometry || !resolved.material || !entry.ShouldDraw(draws[i].ColorRole)) continue;
        // The instance's sorting wins over the order the asset carries.
        BakedWeaponVfxLayerGroup& group =
            S().groups.At({resolved.material, entry.SortingLayerName(), entry.SortingOrder()});
        group.Add(*resolved.geometry, matrix);
        added = true;
    }
    return added;
}

ENGINE_REGISTER_STATICS(Game, &BakedWeaponVfxBatch::ResetStatics);

}  // namespace

void BakedWeaponVfxBatch::Register(engine::Component* owner, engine::GameObject* source,
                                   Asset<BakedWeaponVfxClip> clip, const ProjectileConfig& config) {
    // A clip without frames is refused here, since drawing looks up a current frame without
    // checking that one exists.
    if (!owner || !source || !clip || clip->FrameCount() == 0) return;
    WeaponVfxBatchObjectCleanup::BatchRoot();
    // Registering again replaces the owner's effect and starts a new entry instead of stacking a
    // second one.
    Unregister(owner);
    S().entries.emplace_back(*owner, *source, std::move(clip), config);
}

void BakedWeaponVfxBatch::Unregister(const engine::Component* owner) {
    if (!owner) return;
    auto& entries = S().entries;
    bool removed = false;
    // Walks from the end so that erasing an element doesn't shift the ones still to be checked.
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (entries[i].Owner() != owner) continue;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    // Nothing is touched when the owner had no entry, which is the usual case for a first
    // registration.
    if (removed) ClearRenderedMeshes(false);
}

void BakedWeaponVfxBatch::HideProjectileBody(const engine::Component* owner) {
    if (!owner) return;
    auto& entries = S().entries;
    // Searches from the newest entry back and changes only the first match; an owner without an
    // entry is ignored.
    const auto last = std::ranges::find_if(entries.rbegin(), entries.rend(),
                                           [owner](const auto& entry) { return entry.Owner() == owner; });
    if (last != entries.rend()) last->HideProjectileBody();
}

// Empties entries and caches but keeps the groups that aren't stale, with their meshes cleared by
// force. The graded draws point into the geometry cache, so neither may be emptied without the
// other.
void BakedWeaponVfxBatch::Clear() {
    BatchState& state = S();
    state.entries.clear();
    state.groups.RemoveStale();
    ClearRenderedMeshes(true);
    state.geometryCache.clear();
    state.clipVisualRadii.clear();
    state.clipPeakGlowRadii.clear();
    state.gradedClips.clear();
}

void BakedWeaponVfxBatch::ClearRenderedMeshes(bool force) { S().groups.ClearMeshes(force); }

void BakedWeaponVfxBatch::Render(float playbackSpeed) {
    WeaponVfxBatchObjectCleanup::CleanupOnce();
    BatchState& state = S();
    state.groups.RemoveStale();
    // Runs on the engine's frame time scaled by the playback speed. The floor keeps effects
    // creeping forward at speed 0: a frame of 0.02 seconds then advances them by 0.0002.
    const float step = std::max(playbackSpeed, 0.01f) * engine::Time::DeltaTime();
    // Every group is begun before the first entry adds to it and applied after the last, so this
    // loop must stay between the two calls.
    state.groups.BeginAll();
    bool added = false;
    auto& entries = state.entries;
    // Goes from the newest entry to the oldest, which lets finished entries be erased on the way
    // without skipping any.
    for (std::size_t i = entries.size(); i-- > 0;) {
        BakedWeaponVfxBatchEntry& entry = entries[i];
        // Checked before anything else is read from the entry.
        if (!entry.Valid()) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        entry.Advance(step);
        // A one-shot clip is dropped only once its time has passed the duration; at exactly the
        // duration it is drawn once more. Looping clips stay until they are unregistered, cleared
        // or no longer valid.
        if (!entry.Clip().Loop() && entry.Elapsed() > entry.Clip().Duration()) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The draw call stands first on purpose: the other way round, the first success would
        // short-circuit it and the remaining entries would not be drawn.
        added = DrawEntry(entry) || added;
    }
    state.groups.ApplyAll(added);
}

float BakedWeaponVfxBatch::ClipVisualRadius(const BakedWeaponVfxClip& clip) {
    return CachedRadius(S().clipVisualRadii, clip, [](const BakedWeaponVfxClip& c) {
        return std::max(ClipReach(c, false), LeastRadius);
    });
}

float BakedWeaponVfxBatch::ClipPeakGlowRadius(const BakedWeaponVfxClip& clip) {
    return CachedRadius(S().clipPeakGlowRadii, clip, [](const BakedWeaponVfxClip& c) {
        const float glow = ClipReach(c, true);
        // A clip without glow draws has a glow reach of 0 and answers with its whole visual
        // radius, so the result is never below the least radius.
        return glow <= LeastRadius ? ClipVisualRadius(c) : glow;
    });
}

std::shared_ptr<engine::Material> BakedWeaponVfxBatch::GradeMaterial(const BakedWeaponVfxDraw& draw,
                                                                     WeaponGrade grade) {
    namespace Utility = ProjectileExternalVfxUtility;
    // Loaded through the shared resources, so every draw naming a path shares one material and its copies.
    const Asset<engine::Material> source =
        draw.Material.empty() ? nullptr : ResourceManager::GetShared<engine::Material>(draw.Material);
    // The colour role selects the recolouring, and roles not listed use the projectile one. An
    // empty path passes on no source material.
    switch (draw.ColorRole) {
        case BakedWeaponVfxColorRole::Core: return Utility::GradeCoreMaterial(source, grade);
        case BakedWeaponVfxColorRole::Glow: return Utility::GradeTrailMaterial(source, grade);
        case BakedWeaponVfxColorRole::Accent: return Utility::GradeParticleMaterial(source, grade);
        default: return Utility::GradeProjectileMaterial(source, grade);
    }
}

const BakedWeaponVfxMeshGeometry& BakedWeaponVfxBatch::Geometry(const std::shared_ptr<const engine::Mesh>& mesh,
                                                                int subMesh) {
    auto& cache = S().geometryCache;
    const auto [found, added] = cache.try_emplace({mesh, subMesh});
    // Extracted once per mesh and submesh pair. Callers may keep the address of the result until
    // the cache is cleared, because adding to the map doesn't move its values.
    if (added) found->second = WeaponVfxMeshLists::From(mesh.get(), subMesh);
    return found->second;
}

void BakedWeaponVfxBatch::ResetStatics() {
    BatchState& state = S();
    // Disposed while the old state still holds the groups; the assignment below then replaces them
    // together with the entries and all caches.
    state.groups.DisposeAll();
    state = BatchState{};
}

}  // namespace quorbit
