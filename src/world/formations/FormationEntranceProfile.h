#pragma once
// How the rows of a formation enter the field: the configuration asset "Config/FormationEntranceProfile"
// groups rows by their normalised height in the grid (0 the row nearest the player, 1 the farthest) and
// gives each group its start and curve offsets in viewport units, timing, scale, alpha and mirroring.
// Every value is read through its clamp, so an authored extreme cannot break an entrance.

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"

namespace quorbit {

class FormationEntranceGroup {
public:
    // The built-in group: from 0.18 of the screen above, straight, 0.42 s, 0.02 s a target.
    static FormationEntranceGroup Default() { return {}; }
    // Stored keys are the fields' names in lower camel case with a leading underscore; a missing or
    // mistyped key keeps the default.
    static FormationEntranceGroup FromJson(const nlohmann::json& json);

    // Bounds stored either way round.
    float MinNormalizedRow() const;
    float MaxNormalizedRow() const;
    // Relative to the final point.
    engine::Vector2 StartViewportOffset() const { return startViewportOffset_; }
    // Shift of the curve's control point from the midpoint.
    engine::Vector2 CurveViewportOffset() const { return curveViewportOffset_; }
    // Seconds, at least 0.01.
    float Duration() const;
    // Seconds, at least 0.
    float GroupDelay() const;
    // Seconds of extra delay per target of the wave, at least 0.
    float UnitStagger() const;
    // World units of the settling float, at least 0.
    float ArrivalFloat() const;
    // 0.1..1.
    float StartScale() const;
    // 1..1.35; 1.18 for a stored 0 or below.
    float SettledScale() const;
    // 0..1.
    float StartAlpha() const;
    // Targets right of the centre column mirror the horizontal offsets.
    bool MirrorByColumn() const { return mirrorByColumn_; }
    // With mirroring, the centre column enters straight from above.
    bool CenterUsesDefaultEntrance() const { return centerUsesDefaultEntrance_; }

private:
    float minNormalizedRow_ = 0;
    float maxNormalizedRow_ = 1;
    engine::Vector2 startViewportOffset_{0, 0.18f};
    engine::Vector2 curveViewportOffset_{0, 0};
    float duration_ = 0.42f;
    float groupDelay_ = 0;
    float unitStagger_ = 0.02f;
    float arrivalFloat_ = 0.08f;
    float startScale_ = 0.82f;
    float settledScale_ = 1.18f;
    float startAlpha_ = 0.55f;
    bool mirrorByColumn_ = false;
    bool centerUsesDefaultEntrance_ = false;
};

class FormationEntranceProfile {
public:
    static constexpr std::string_view ResourcePath = "Config/FormationEntranceProfile";

    // "_enabled" (true when missing) and the "_groups" array.
    static FormationEntranceProfile FromJson(const nlohmann::json& json);

    bool Enabled() const { return enabled_; }
    const std::vector<FormationEntranceGroup>& Groups() const { return groups_; }

    // The first group, in order, whose bounds hold row / (rowCount − 1) (0 below two rows), else the
    // last group; the default group when there are none.
    FormationEntranceGroup GroupForRow(int row, int rowCount) const;

private:
    bool enabled_ = true;
    std::vector<FormationEntranceGroup> groups_;
};

}  // namespace quorbit
