/*
 * Reads the entrance profile from JSON and picks the group that applies to a row. Raw values are
 * stored as authored and limited only in the getters, so code that bypasses a getter would see
 * unclamped numbers. The lookup turns a row into a height from 0 to 1 and walks the groups in
 * their stored order, which makes that order part of the configuration.
 */
#include "world/formations/FormationEntranceProfile.h"

#include <algorithm>

#include "core/resources/ThemeAssetFields.h"
#include "engine/math/Mathf.h"

namespace quorbit {

namespace Fields = ThemeAssetFields;
using engine::Mathf::Clamp;

// Each fallback is the member's own initial value, so the defaults live only in the class
// declaration and a changed default takes effect here without an edit.
FormationEntranceGroup FormationEntranceGroup::FromJson(const nlohmann::json& json) {
    FormationEntranceGroup group;
    group.minNormalizedRow_ = Fields::Float(json, "_minNormalizedRow", group.minNormalizedRow_);
    group.maxNormalizedRow_ = Fields::Float(json, "_maxNormalizedRow", group.maxNormalizedRow_);
    group.startViewportOffset_ = Fields::Vector2(json, "_startViewportOffset", group.startViewportOffset_);
    group.curveViewportOffset_ = Fields::Vector2(json, "_curveViewportOffset", group.curveViewportOffset_);
    group.duration_ = Fields::Float(json, "_duration", group.duration_);
    group.groupDelay_ = Fields::Float(json, "_groupDelay", group.groupDelay_);
    group.unitStagger_ = Fields::Float(json, "_unitStagger", group.unitStagger_);
    group.arrivalFloat_ = Fields::Float(json, "_arrivalFloat", group.arrivalFloat_);
    group.startScale_ = Fields::Float(json, "_startScale", group.startScale_);
    group.settledScale_ = Fields::Float(json, "_settledScale", group.settledScale_);
    group.startAlpha_ = Fields::Float(json, "_startAlpha", group.startAlpha_);
    group.mirrorByColumn_ = Fields::Bool(json, "_mirrorByColumn", group.mirrorByColumn_);
    group.centerUsesDefaultEntrance_ =
        Fields::Bool(json, "_centerUsesDefaultEntrance", group.centerUsesDefaultEntrance_);
    return group;
}

// Bounds stored as 0.8 and 0.2 read as 0.2 to 0.8; unsorted, they would match no row in
// GroupForRow.
float FormationEntranceGroup::MinNormalizedRow() const { return std::min(minNormalizedRow_, maxNormalizedRow_); }
float FormationEntranceGroup::MaxNormalizedRow() const { return std::max(minNormalizedRow_, maxNormalizedRow_); }
float FormationEntranceGroup::Duration() const { return std::max(0.01f, duration_); }
float FormationEntranceGroup::GroupDelay() const { return std::max(0.0f, groupDelay_); }
float FormationEntranceGroup::UnitStagger() const { return std::max(0.0f, unitStagger_); }
float FormationEntranceGroup::ArrivalFloat() const { return std::max(0.0f, arrivalFloat_); }
float FormationEntranceGroup::StartScale() const { return Clamp(startScale_, 0.1f, 1); }
float FormationEntranceGroup::SettledScale() const {
    // A stored 0 or less means the default scale, not the lower limit: 0 gives 1.18, while 0.5
    // gives 1 and 2 gives 1.35.
    return settledScale_ <= 0 ? Default().settledScale_ : Clamp(settledScale_, 1, 1.35f);
}
float FormationEntranceGroup::StartAlpha() const { return engine::Mathf::Clamp01(startAlpha_); }

FormationEntranceProfile FormationEntranceProfile::FromJson(const nlohmann::json& json) {
    FormationEntranceProfile profile;
    profile.enabled_ = Fields::Bool(json, "_enabled", profile.enabled_);
    profile.groups_ = Fields::Records<FormationEntranceGroup>(json, "_groups", &FormationEntranceGroup::FromJson);
    return profile;
}

FormationEntranceGroup FormationEntranceProfile::GroupForRow(int row, int rowCount) const {
    if (groups_.empty()) return FormationEntranceGroup::Default();
    // A single row would divide by zero, so it counts as height 0. Row 2 of 5 gives 2 / 4 = 0.5,
    // and row 7 of 5 is clamped from 1.75 to 1.
    const float t =
        rowCount < 2 ? 0 : engine::Mathf::Clamp01(static_cast<float>(row) / static_cast<float>(rowCount - 1));
    // Both bounds are inclusive, so with groups 0 to 0.5 and 0.5 to 1 a height of 0.5 goes to the
    // first. A height in a gap between groups falls through to the last one.
    for (const FormationEntranceGroup& group : groups_)
        if (group.MinNormalizedRow() <= t && t <= group.MaxNormalizedRow()) return group;
    return groups_.back();
}

}  // namespace quorbit
