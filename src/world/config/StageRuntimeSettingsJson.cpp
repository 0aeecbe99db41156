/*
 * Copies the stage runtime configuration from parsed JSON into the settings structs, one overload
 * of Read per section. Each Read names its keys and fields, and hands every pair to a ReadValue
 * overload picked by the field's type; vectors and colours go one level deeper and end in the
 * float overload. Find does the lookup for all of them, and a lookup that fails leaves the field
 * untouched. Nothing is reset first, so reading a second section into the same struct layers it
 * over the first. No state is kept between calls and no error is reported.
 */
#include "world/config/StageRuntimeSettingsJson.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace quorbit::StageRuntimeSettingsJson {

namespace {

using Json = nlohmann::ordered_json;

// Returns a pointer into the section, not a copy, so it stays valid just as long as the JSON it
// was found in is neither changed nor destroyed.
const Json* Find(const Json& section, std::string_view key) {
    // A section that is null, an array or a plain number counts as one without keys, so the
    // callers need no type check of their own.
    if (!section.is_object()) return nullptr;
    const auto found = section.find(key);
    return found != section.end() ? &*found : nullptr;
}

// A number beyond float's range becomes an infinity rather than an undefined conversion.
bool TryReadFloat(const Json& value, float& out) {
    // Integers pass this test as well as fractions, so 8 and 8.0 both load into a float field,
    // while the string "8" is refused and leaves out as it was.
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // Held as a double, which represents the largest float exactly, so the comparisons below
    // happen before any narrowing. For example 1e39 is an ordinary double but lies above this
    // limit and becomes infinity.
    constexpr double max = std::numeric_limits<float>::max();
    out = number > max    ? std::numeric_limits<float>::infinity()
          : number < -max ? -std::numeric_limits<float>::infinity()
                          : static_cast<float>(number);
    // Infinity counts as a successful read, so a float field may hold it afterwards and readers
    // must be ready for that.
    return true;
}

// The result of TryReadFloat is dropped on purpose: on a refusal it has not written to value,
// which is the wanted outcome. This overload must stay above the vector and colour ones, because
// they call it and would not find a later declaration.
void ReadValue(const Json& section, std::string_view key, float& value) {
    if (const Json* found = Find(section, key)) TryReadFloat(*found, value);
}

// Only JSON integers count; they saturate at the int range.
void ReadValue(const Json& section, std::string_view key, int& value) {
    // A number written with a fraction or an exponent, such as 5.0, is stored by the parser as
    // floating point and matches neither branch below, so the int keeps its value.
    const Json* found = Find(section, key);
    if (!found) return;
    constexpr auto min = std::numeric_limits<int>::min();
    constexpr auto max = std::numeric_limits<int>::max();
    // The unsigned test has to come first, because is_number_integer is also true for unsigned
    // values, and one above the signed 64-bit range would be misread as negative by the second
    // branch.
    if (found->is_number_unsigned()) {
        const auto number = found->get<std::uint64_t>();
        // The limit is cast to the unsigned type so both sides compare alike. 3000000000 gives
        // 2147483647 here, while 72 passes through.
        value = number > static_cast<std::uint64_t>(max) ? max : static_cast<int>(number);
    } else if (found->is_number_integer()) {
        // Parsed negative numbers arrive here, where both ends are checked: -3000000000 becomes
        // -2147483648.
        const auto number = found->get<std::int64_t>();
        value = number > max ? max : number < min ? min : static_cast<int>(number);
    }
}

// Components are looked up one by one, so a partial object changes just what it names: {"y": 0.6}
// over (1, 0.45, 0) gives (1, 0.6, 0). An array such as [1, 0, 0] is not an object, so Find yields
// null for each component and the vector stays as it was.
void ReadValue(const Json& section, std::string_view key, engine::Vector3& value) {
    if (const Json* found = Find(section, key)) {
        ReadValue(*found, "x", value.x);
        ReadValue(*found, "y", value.y);
        ReadValue(*found, "z", value.z);
    }
}

// Works like the vector overload, so a colour given without "a" keeps the alpha it already had.
// Components are not limited to 0 to 1.
void ReadValue(const Json& section, std::string_view key, engine::Color& value) {
    if (const Json* found = Find(section, key)) {
        ReadValue(*found, "r", value.r);
        ReadValue(*found, "g", value.g);
        ReadValue(*found, "b", value.b);
        ReadValue(*found, "a", value.a);
    }
}

}  // namespace

// A key is the field's name with a lower-case first letter and a leading underscore. A misspelt
// key raises no error, the field just keeps its value, so a renamed field or key must be matched
// by hand. The counts in this section go through the int overload and ignore fractional numbers;
// the rest are floats.
void Read(const Json& section, StageLayoutRuntimeSettings& settings) {
    ReadValue(section, "_stepDistance", settings.StepDistance);
    ReadValue(section, "_contactRange", settings.ContactRange);
    ReadValue(section, "_scalePerStage", settings.ScalePerStage);
    ReadValue(section, "_diagonalTargetsPerLine", settings.DiagonalTargetsPerLine);
    ReadValue(section, "_diagonalLineCount", settings.DiagonalLineCount);
    ReadValue(section, "_defaultTargetGridXSpacing", settings.DefaultTargetGridXSpacing);
    ReadValue(section, "_defaultTargetGridYSpacing", settings.DefaultTargetGridYSpacing);
    ReadValue(section, "_defaultTargetJitterX", settings.DefaultTargetJitterX);
    ReadValue(section, "_defaultTargetJitterY", settings.DefaultTargetJitterY);
    ReadValue(section, "_defaultTargetRowOffset", settings.DefaultTargetRowOffset);
    ReadValue(section, "_defaultTargetMinSeparation", settings.DefaultTargetMinSeparation);
    ReadValue(section, "_defaultStreamTargetsPerRow", settings.DefaultStreamTargetsPerRow);
    ReadValue(section, "_targetGameplayMaxWidth", settings.TargetGameplayMaxWidth);
    ReadValue(section, "_defaultStreamColumnSpacing", settings.DefaultStreamColumnSpacing);
    ReadValue(section, "_defaultStreamRowSpacing", settings.DefaultStreamRowSpacing);
    ReadValue(section, "_defaultStreamColumnJitter", settings.DefaultStreamColumnJitter);
    ReadValue(section, "_defaultStreamRowJitter", settings.DefaultStreamRowJitter);
    ReadValue(section, "_defaultTargetZoneColumns", settings.DefaultTargetZoneColumns);
    ReadValue(section, "_defaultTargetZoneRows", settings.DefaultTargetZoneRows);
    ReadValue(section, "_defaultTargetZoneMonsters", settings.DefaultTargetZoneMonsters);
    ReadValue(section, "_defaultTargetZoneOverlap", settings.DefaultTargetZoneOverlap);
    ReadValue(section, "_defaultTargetIntroSpreadX", settings.DefaultTargetIntroSpreadX);
    ReadValue(section, "_defaultTargetIntroSpreadY", settings.DefaultTargetIntroSpreadY);
    ReadValue(section, "_defaultTargetIntroTriggerDistance", settings.DefaultTargetIntroTriggerDistance);
    ReadValue(section, "_defaultTargetIntroDuration", settings.DefaultTargetIntroDuration);
    ReadValue(section, "_defaultTargetIntroStagger", settings.DefaultTargetIntroStagger);
    ReadValue(section, "_defaultGridColumns", settings.DefaultGridColumns);
    ReadValue(section, "_diagonalFloorHorizontalMargin", settings.DiagonalFloorHorizontalMargin);
    ReadValue(section, "_diagonalFloorVerticalMargin", settings.DiagonalFloorVerticalMargin);
    ReadValue(section, "_fixedFloorWidth", settings.FixedFloorWidth);
    ReadValue(section, "_fixedFloorHeight", settings.FixedFloorHeight);
    ReadValue(section, "_diagonalTargetSize", settings.DiagonalTargetSize);
    ReadValue(section, "_bossTargetSize", settings.BossTargetSize);
    ReadValue(section, "_diagonalTargetVerticalPadding", settings.DiagonalTargetVerticalPadding);
    ReadValue(section, "_diagonalPlayerStartInset", settings.DiagonalPlayerStartInset);
    ReadValue(section, "_diagonalFirstTargetInset", settings.DiagonalFirstTargetInset);
    ReadValue(section, "_diagonalLastTargetInset", settings.DiagonalLastTargetInset);
    ReadValue(section, "_diagonalCleanupWaveWidth", settings.DiagonalCleanupWaveWidth);
    ReadValue(section, "_verticalCleanupWaveWidthFactor", settings.VerticalCleanupWaveWidthFactor);
    ReadValue(section, "_verticalPlayerStartY", settings.VerticalPlayerStartY);
    ReadValue(section, "_verticalFirstTargetInset", settings.VerticalFirstTargetInset);
    ReadValue(section, "_verticalLastTargetInset", settings.VerticalLastTargetInset);
    ReadValue(section, "_circleRadius", settings.CircleRadius);
    ReadValue(section, "_verticalFloorMargin", settings.VerticalFloorMargin);
}

// Values are stored independently of each other: a minimum distance above the maximum is kept as
// given, and so is a viewport fraction outside 0 to 1.
void Read(const Json& section, StageCameraRuntimeSettings& settings) {
    ReadValue(section, "_size", settings.Size);
    ReadValue(section, "_forwardOffset", settings.ForwardOffset);
    ReadValue(section, "_smoothTime", settings.SmoothTime);
    ReadValue(section, "_maxSpeed", settings.MaxSpeed);
    ReadValue(section, "_airShooterPlayerViewportY", settings.AirShooterPlayerViewportY);
    ReadValue(section, "_airShooterFov", settings.AirShooterFov);
    ReadValue(section, "_airShooterDistance", settings.AirShooterDistance);
    ReadValue(section, "_airShooterMinDistance", settings.AirShooterMinDistance);
    ReadValue(section, "_airShooterMaxDistance", settings.AirShooterMaxDistance);
    ReadValue(section, "_combatTargetLeadRatio", settings.CombatTargetLeadRatio);
    ReadValue(section, "_combatTargetLeadMaxViewport", settings.CombatTargetLeadMaxViewport);
    ReadValue(section, "_combatTargetLeadReleaseDelay", settings.CombatTargetLeadReleaseDelay);
    ReadValue(section, "_bossIntroZoomOutScale", settings.BossIntroZoomOutScale);
    ReadValue(section, "_bossCombatZoomScale", settings.BossCombatZoomScale);
    ReadValue(section, "_bossIntroZoomDuration", settings.BossIntroZoomDuration);
    ReadValue(section, "_bossIntroDropDuration", settings.BossIntroDropDuration);
    ReadValue(section, "_bossIntroSquashDuration", settings.BossIntroSquashDuration);
    ReadValue(section, "_bossIntroHoldDuration", settings.BossIntroHoldDuration);
    ReadValue(section, "_bossIntroReturnDuration", settings.BossIntroReturnDuration);
    ReadValue(section, "_bossIntroCameraFocusRatio", settings.BossIntroCameraFocusRatio);
}

// In a freshly built struct a section that holds just "_clearPause" changes that one field, and
// the other four stay at their defaults.
void Read(const Json& section, StageFlowRuntimeSettings& settings) {
    ReadValue(section, "_clearPause", settings.ClearPause);
    ReadValue(section, "_clearExitDistance", settings.ClearExitDistance);
    ReadValue(section, "_clearExitDuration", settings.ClearExitDuration);
    ReadValue(section, "_bossHpGrowth", settings.BossHpGrowth);
    ReadValue(section, "_targetReleaseDelay", settings.TargetReleaseDelay);
}

// All three are ints and can saturate at the int limit, which is why MaxActiveTargetViewCount adds
// in 64 bits. With the defaults it gives 72 + 24 = 96; a section that sets the base to 100 alone
// gives 124.
void Read(const Json& section, StagePoolRuntimeSettings& settings) {
    ReadValue(section, "_baseProjectilePoolSize", settings.BaseProjectilePoolSize);
    ReadValue(section, "_baseTargetViewPoolSize", settings.BaseTargetViewPoolSize);
    ReadValue(section, "_targetViewPoolExtra", settings.TargetViewPoolExtra);
}

// Every field here is a float, so whole numbers in the JSON are as good as fractions. The left and
// right spawn edges are stored as given, without being put in order.
void Read(const Json& section, AirShooterRuntimeSettings& settings) {
    ReadValue(section, "_horizontalSmoothTime", settings.HorizontalSmoothTime);
    ReadValue(section, "_autoSmoothTime", settings.AutoSmoothTime);
    ReadValue(section, "_defaultAutoMaxSpeed", settings.DefaultAutoMaxSpeed);
    ReadValue(section, "_autoRetargetTime", settings.AutoRetargetTime);
    ReadValue(section, "_autoBehindAllowance", settings.AutoBehindAllowance);
    ReadValue(section, "_bossAutoAimDelay", settings.BossAutoAimDelay);
    ReadValue(section, "_bossChaseStrafeBaseSpeed", settings.BossChaseStrafeBaseSpeed);
    ReadValue(section, "_screenPadding", settings.ScreenPadding);
    ReadValue(section, "_lineWidth", settings.LineWidth);
    ReadValue(section, "_companionLineWidthMultiplier", settings.CompanionLineWidthMultiplier);
    ReadValue(section, "_lineVisualFallback", settings.LineVisualFallback);
    ReadValue(section, "_targetRowSpacing", settings.TargetRowSpacing);
    ReadValue(section, "_targetColumnSpacing", settings.TargetColumnSpacing);
    ReadValue(section, "_targetMinSeparation", settings.TargetMinSeparation);
    ReadValue(section, "_firstTargetInset", settings.FirstTargetInset);
    ReadValue(section, "_spawnViewportLeft", settings.SpawnViewportLeft);
    ReadValue(section, "_spawnViewportRight", settings.SpawnViewportRight);
    ReadValue(section, "_spawnAreaWorldWidth", settings.SpawnAreaWorldWidth);
    ReadValue(section, "_waveDelay", settings.WaveDelay);
    ReadValue(section, "_waveIntroDistance", settings.WaveIntroDistance);
    ReadValue(section, "_waveIntroDuration", settings.WaveIntroDuration);
    ReadValue(section, "_formationWobbleX", settings.FormationWobbleX);
    ReadValue(section, "_formationWobbleY", settings.FormationWobbleY);
}

// The direction's key lacks the "stored" of its field name, unlike the other keys. It is kept at
// the length given and normalised on each call of DiagonalRightDirection, so (2, 0.9, 0) and (1,
// 0.45, 0) yield the same direction up to rounding, yet the structs compare unequal.
void Read(const Json& section, StageVisualRuntimeSettings& settings) {
    ReadValue(section, "_diagonalRightDirection", settings.StoredDiagonalRightDirection);
    ReadValue(section, "_playerColor", settings.PlayerColor);
    ReadValue(section, "_playerBoostColor", settings.PlayerBoostColor);
}

}  // namespace quorbit::StageRuntimeSettingsJson
