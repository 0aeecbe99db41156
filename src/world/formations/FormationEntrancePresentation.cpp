/*
 * Builds a target's entrance in viewport space and hands it back as world positions. The entry's
 * row picks a group from the cached profile, the column may mirror or replace that group's
 * offsets, and the start and control points are then projected onto the plane of the final
 * position. The settled scale comes from the same group lookup, so the scale set in the motion and
 * the one asked for later agree while the profile stays the same. A statics reset drops the
 * profile.
 */
#include "world/formations/FormationEntrancePresentation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/resources/JsonRecordLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/core/Statics.h"
#include "world/camera/StageCameraView.h"
#include "world/formations/FormationEntranceProfile.h"

namespace quorbit {

using engine::Vector2;
using engine::Vector3;

namespace {

Asset<FormationEntranceProfile>& Cached() {
    static Asset<FormationEntranceProfile> cached;
    return cached;
}

const FormationEntranceProfile* EnabledProfile() {
    auto& cached = Cached();
    if (!cached)
        cached =
            ResourceManager::GetShared<FormationEntranceProfile>(std::string(FormationEntranceProfile::ResourcePath));
    // A disabled profile stays cached and merely reads as null here, so callers treat it like a
    // missing one without loading it again.
    return cached && cached->Enabled() ? cached.get() : nullptr;
}

// The group of the entry's row; false without a formation, unit or enabled profile.
bool TryGroupOf(const StageFormationEntry& entry, FormationEntranceGroup& group) {
    const StageFormationDefinition* formation = entry.Formation();
    const StageFormationUnit* unit = entry.Unit();
    if (formation == nullptr || unit == nullptr) return false;
    const FormationEntranceProfile* profile = EnabledProfile();
    if (profile == nullptr) return false;
    group = profile->GroupForRow(unit->GridY, std::max(formation->GridRows, 1));
    return true;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &FormationEntrancePresentation::ResetCache);

bool FormationEntrancePresentation::TryBuild(const engine::Camera* camera, const StageFormationEntry* entry,
                                             Vector3 finalPosition, int sequenceIndex, TargetIntroMotion& motion) {
    motion = {};
    FormationEntranceGroup group;
    if (entry == nullptr || camera == nullptr || !TryGroupOf(*entry, group)) return false;

    Vector2 start = group.StartViewportOffset();
    Vector2 curve = group.CurveViewportOffset();
    if (group.MirrorByColumn()) {
        const int columns = std::max(entry->Formation()->GridColumns, 1);
        // Signed distance from the middle of the grid, in columns: five columns give -2 to 2, four
        // give -1.5, -0.5, 0.5 and 1.5. An even grid therefore has no centre column and only
        // mirrors.
        const float offset = static_cast<float>(entry->Unit()->GridX) - static_cast<float>(columns - 1) * 0.5f;
        if (group.CenterUsesDefaultEntrance() && std::fabs(offset) < 0.01f) {
            // The centre column comes straight down from at least 0.12 of the screen above.
            start = {0, std::max(std::fabs(start.y), 0.12f)};
            curve = {0, 0};
        } else if (offset > 0) {
            // Only x flips, so a start of (-0.3, 0.1) becomes (0.3, 0.1) and both halves keep the
            // same height.
            start.x = -start.x;
            curve.x = -curve.x;
        }
    }

    const Vector3 viewport = camera->WorldToViewportPoint(finalPosition);
    const float plane = finalPosition.z;
    // The control point is the midpoint of the path plus the curve offset. With a final viewport y
    // of 0.7, a start offset of 0.18 and no curve, From lies at 0.88 and Control at 0.79, which is
    // a straight line.
    motion = TargetIntroMotion{
        .From = StageCameraView::ViewportToWorldOnPlane(camera, viewport.x + start.x, viewport.y + start.y, plane),
        .Control = StageCameraView::ViewportToWorldOnPlane(camera, viewport.x + start.x * 0.5f + curve.x,
                                                           viewport.y + start.y * 0.5f + curve.y, plane),
        .Duration = group.Duration(),
        .Delay = group.GroupDelay() + group.UnitStagger() * static_cast<float>(std::max(sequenceIndex, 0)),
        .ArrivalFloat = group.ArrivalFloat(),
        .StartScale = group.StartScale(),
        .SettledScale = group.SettledScale(),
        .StartAlpha = group.StartAlpha(),
    };
    return true;
}

float FormationEntrancePresentation::SettledScaleFor(const StageFormationEntry& entry) {
    FormationEntranceGroup group;
    return TryGroupOf(entry, group) ? group.SettledScale() : 1.0f;
}

void FormationEntrancePresentation::ResetCache() { Cached().reset(); }

}  // namespace quorbit
