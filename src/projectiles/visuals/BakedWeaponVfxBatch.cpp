#include "projectiles/visuals/BakedWeaponVfxBatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "projectiles/visuals/BakedWeaponVfxBatchEntry.h"
#include "projectiles/visuals/BakedWeaponVfxLayerGroup.h"
#include "projectiles/visuals/WeaponVfxBatchObjectCleanup.h"

namespace quorbit {
namespace {

constexpr std::size_t InitialEntryCapacity = 256;
constexpr float LeastRadius = 0.01f;

struct BatchState {
    BatchState() { entries.reserve(InitialEntryCapacity); }

    std::vector<BakedWeaponVfxBatchEntry> entries;
    std::unordered_map<BakedWeaponVfxLayerDrawKey, BakedWeaponVfxLayerGroup, BakedWeaponVfxLayerDrawKeyHash> groups;
    std::unordered_map<BakedWeaponVfxMeshGeometryKey, BakedWeaponVfxMeshGeometry, BakedWeaponVfxMeshGeometryKeyHash>
        geometryCache;
    std::unordered_map<const BakedWeaponVfxClip*, float> clipVisualRadii;
    std::unordered_map<const BakedWeaponVfxClip*, float> clipPeakGlowRadii;
    std::vector<BakedWeaponVfxLayerDrawKey> staleLayerKeys;
    // Authored materials by resource path, shared by every draw that names one.
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> authoredMaterials;
    bool hasRenderedContent = false;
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
            if (!draw.Mesh || (glowOnly && draw.ColorRole != BakedWeaponVfxColorRole::Glow)) continue;
            const engine::Bounds& box = draw.Mesh->GetBounds();
            reach = std::max({reach, std::abs(box.center.x) + box.extents.x, std::abs(box.center.y) + box.extents.y});
        }
    }
    return reach;
}

float CachedRadius(std::unordered_map<const BakedWeaponVfxClip*, float>& cache, const BakedWeaponVfxClip& clip,
                   float (*compute)(const BakedWeaponVfxClip&)) {
    const auto [found, added] = cache.try_emplace(&clip, 0.0f);
    if (added) found->second = compute(clip);
    return found->second;
}

// The material as authored, before grade colouring; one object per path.
std::shared_ptr<engine::Material> AuthoredMaterial(const std::string& path) {
    if (path.empty()) return nullptr;
    auto& materials = S().authoredMaterials;
    auto found = materials.find(path);
    if (found == materials.end()) found = materials.emplace(path, std::make_shared<engine::Material>(nullptr, path)).first;
    return found->second;
}

void RemoveStaleGroups() {
    BatchState& state = S();
    state.staleLayerKeys.clear();
    for (auto& [key, group] : state.groups) {
        if (group.Mesh().Valid()) continue;
        group.Mesh().Dispose();
        state.staleLayerKeys.push_back(key);
    }
    for (const BakedWeaponVfxLayerDrawKey& key : state.staleLayerKeys) state.groups.erase(key);
}

BakedWeaponVfxLayerGroup& Group(BakedWeaponVfxLayerDrawKey key) {
    auto& groups = S().groups;
    auto found = groups.find(key);
    if (found == groups.end()) found = groups.try_emplace(key, key).first;
    return found->second;
}

// Draws the entry's current frame; true when it added anything.
bool DrawEntry(const BakedWeaponVfxBatchEntry& entry) {
    bool added = false;
    const BakedWeaponVfxClip& clip = entry.Clip();
    for (const BakedWeaponVfxDraw& draw : clip.Frame(entry.Elapsed()).Draws) {
        if (!draw.Mesh || !entry.ShouldDraw(draw.ColorRole)) continue;
        std::shared_ptr<engine::Material> material = BakedWeaponVfxBatch::GradeMaterial(draw, entry.Grade());
        if (!material) continue;
        // The instance's sorting wins over the order the asset carries.
        BakedWeaponVfxLayerGroup& group = Group({std::move(material), entry.SortingLayerName(), entry.SortingOrder()});
        group.Add(BakedWeaponVfxBatch::Geometry(draw.Mesh, draw.SubMesh), entry.Matrix());
        added = true;
    }
    return added;
}

ENGINE_REGISTER_STATICS(Game, &BakedWeaponVfxBatch::ResetStatics);

}  // namespace

void BakedWeaponVfxBatch::Register(engine::Component* owner, engine::GameObject* source,
                                   Asset<BakedWeaponVfxClip> clip, const ProjectileConfig& config) {
    if (!owner || !source || !clip || clip->FrameCount() == 0) return;
    WeaponVfxBatchObjectCleanup::BatchRoot();
    Unregister(owner);
    S().entries.emplace_back(*owner, *source, std::move(clip), config);
}

void BakedWeaponVfxBatch::Unregister(const engine::Component* owner) {
    auto& entries = S().entries;
    bool removed = false;
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (entries[i].Owner() != owner) continue;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    if (removed) ClearRenderedMeshes(false);
}

void BakedWeaponVfxBatch::HideProjectileBody(const engine::Component* owner) {
    auto& entries = S().entries;
    const auto last = std::ranges::find_if(entries.rbegin(), entries.rend(),
                                           [owner](const auto& entry) { return entry.Owner() == owner; });
    if (last != entries.rend()) last->HideProjectileBody();
}

void BakedWeaponVfxBatch::Clear() {
    BatchState& state = S();
    state.entries.clear();
    RemoveStaleGroups();
    ClearRenderedMeshes(true);
    state.geometryCache.clear();
    state.clipVisualRadii.clear();
    state.clipPeakGlowRadii.clear();
}

void BakedWeaponVfxBatch::ClearRenderedMeshes(bool force) {
    BatchState& state = S();
    if (!force && !state.hasRenderedContent) return;
    for (auto& [key, group] : state.groups) group.Mesh().Clear();
    state.hasRenderedContent = false;
}

void BakedWeaponVfxBatch::Render(float playbackSpeed) {
    WeaponVfxBatchObjectCleanup::CleanupOnce();
    RemoveStaleGroups();
    BatchState& state = S();
    const float step = std::max(playbackSpeed, 0.01f) * engine::Time::DeltaTime();
    for (auto& [key, group] : state.groups) group.Mesh().Begin();
    bool added = false;
    auto& entries = state.entries;
    for (std::size_t i = entries.size(); i-- > 0;) {
        BakedWeaponVfxBatchEntry& entry = entries[i];
        if (!entry.Valid()) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        entry.Advance(step);
        if (!entry.Clip().Loop() && entry.Elapsed() > entry.Clip().Duration()) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        added = DrawEntry(entry) || added;
    }
    for (auto& [key, group] : state.groups) group.Mesh().Apply();
    state.hasRenderedContent = added;
}

float BakedWeaponVfxBatch::ClipVisualRadius(const BakedWeaponVfxClip& clip) {
    return CachedRadius(S().clipVisualRadii, clip, [](const BakedWeaponVfxClip& c) {
        return std::max(ClipReach(c, false), LeastRadius);
    });
}

float BakedWeaponVfxBatch::ClipPeakGlowRadius(const BakedWeaponVfxClip& clip) {
    return CachedRadius(S().clipPeakGlowRadii, clip, [](const BakedWeaponVfxClip& c) {
        const float glow = ClipReach(c, true);
        return glow <= LeastRadius ? ClipVisualRadius(c) : glow;
    });
}

std::shared_ptr<engine::Material> BakedWeaponVfxBatch::GradeMaterial(const BakedWeaponVfxDraw& draw,
                                                                     WeaponGrade grade) {
    (void)grade;  // the draw's own material until the grade recolouring lands
    return AuthoredMaterial(draw.Material);
}

const BakedWeaponVfxMeshGeometry& BakedWeaponVfxBatch::Geometry(const std::shared_ptr<const engine::Mesh>& mesh,
                                                                int subMesh) {
    auto& cache = S().geometryCache;
    const auto [found, added] = cache.try_emplace({mesh, subMesh});
    if (added) found->second = BakedWeaponVfxMeshGeometry::From(mesh.get(), subMesh);
    return found->second;
}

void BakedWeaponVfxBatch::ResetStatics() {
    BatchState& state = S();
    for (auto& [key, group] : state.groups) group.Mesh().Dispose();
    state = BatchState{};
}

}  // namespace quorbit
