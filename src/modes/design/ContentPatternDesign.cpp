/*
 * Answers how a content's targets are laid out and moved, from its pattern row. Questions about
 * the mode compare the row's text ignoring case, and a missing row acts as an empty mode. Numbers
 * go through PositiveOr, so a missing row and an unset value both end in the caller's fallback or
 * a StageFieldTuning default. RequiredRow and BufferedTopViewportY throw instead. Invasion has its
 * own rules for spacing, the fail line and the targetable top.
 */
#include "modes/design/ContentPatternDesign.h"

#include <algorithm>
#include <array>

#include "core/data/EnumNames.h"
#include "core/data/GameData.h"
#include "core/data/GameDataRequirements.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

// The row's mode without a copy, empty without a row: the field reads it every frame.
std::string_view ModeOf(ContentType content) {
    // The returned view points into the row's own string, so it must not outlive the loaded row.
    const ContentPatternRow* row = ContentPatternDesign::Row(content);
    return row ? std::string_view(row->PatternMode) : std::string_view();
}

// Zero, negative and NaN values count as unset. A row with Columns 0 and a fallback of 6 gives 6,
// and so does no row at all. The field and the fallback must have the same type, since both deduce
// T.
template <typename T>
T PositiveOr(ContentType content, T ContentPatternRow::*field, T fallback) {
    const ContentPatternRow* row = ContentPatternDesign::Row(content);
    return row && row->*field > 0 ? row->*field : fallback;
}

}  // namespace

const ContentPatternRow* ContentPatternDesign::Row(ContentType content) {
    return GameData::Get<ContentPatternRow>(EnumName(content));
}

const ContentPatternRow& ContentPatternDesign::RequiredRow(ContentType content) {
    const ContentPatternRow* row = Row(content);
    if (!row) throw GameDataError("[ContentPatternDesign] Missing Content_Pattern row for " + EnumName(content) + ".");
    return *row;
}

bool ContentPatternDesign::HasPattern(ContentType content) { return Row(content) != nullptr; }

std::string ContentPatternDesign::Mode(ContentType content) { return std::string(ModeOf(content)); }

// Without a row the mode is empty, so it matches no named mode.
bool ContentPatternDesign::ModeEquals(ContentType content, std::string_view mode) {
    return detail::EqualsIgnoringCase(ModeOf(content), mode);
}

bool ContentPatternDesign::UsesFormationWaves(ContentType content) { return ModeEquals(content, FormationWaves); }

bool ContentPatternDesign::UsesBossChase(ContentType content) { return ModeEquals(content, BossChase); }

bool ContentPatternDesign::UsesLineStream(ContentType content) {
    const std::string_view mode = ModeOf(content);
    // Each mode listed here is played as a stream of lines; a new line mode has to be added or it
    // will not count as one.
    return std::ranges::any_of(std::array{LineSixHold, LineSixPush, MilkyWayMatryoshka, InvasionRandomSpawn},
                               [mode](std::string_view lineMode) { return detail::EqualsIgnoringCase(mode, lineMode); });
}

bool ContentPatternDesign::UsesMilkyWayMatryoshka(ContentType content) {
    // Both tests matter: another content with this mode still counts as a line stream, but not as
    // the matryoshka.
    return content == ContentType::MilkyWay && ModeEquals(content, MilkyWayMatryoshka);
}

bool ContentPatternDesign::PushesLineToBottom(ContentType content) { return ModeEquals(content, LineSixPush); }

bool ContentPatternDesign::RequiresWaveSheet(ContentType content) {
    const ContentPatternRow* row = Row(content);
    return row && row->RequiresWaveSheet;
}

int ContentPatternDesign::Columns(ContentType content, int fallback) {
    return PositiveOr(content, &ContentPatternRow::Columns, fallback);
}

int ContentPatternDesign::Rows(ContentType content, int fallback) {
    return PositiveOr(content, &ContentPatternRow::Rows, fallback);
}

float ContentPatternDesign::RefillDuration(ContentType content, float fallback) {
    return PositiveOr(content, &ContentPatternRow::RefillDuration, fallback);
}

float ContentPatternDesign::HoldViewportY(ContentType content, float fallback) {
    // As 0 means unset, a row cannot place the hold line at exactly 0; it would get the fallback.
    return PositiveOr(content, &ContentPatternRow::HoldViewportY, fallback);
}

float ContentPatternDesign::FailViewportY(ContentType content, float fallback) {
    return PositiveOr(content, &ContentPatternRow::FailViewportY, fallback);
}

float ContentPatternDesign::MoveSpeed(ContentType content, float fallback) {
    return PositiveOr(content, &ContentPatternRow::MoveSpeed, fallback);
}

float ContentPatternDesign::VisibleHeightScale(ContentType content, float fallback) {
    return PositiveOr(content, &ContentPatternRow::VisibleHeightScale, fallback);
}

float ContentPatternDesign::IntroDistance(ContentType content, float fallback) {
    return PositiveOr(content, &ContentPatternRow::IntroDistance, fallback);
}

float ContentPatternDesign::IntroDistance(ContentType content) {
    return IntroDistance(content, StageFieldTuning::AirShooterWaveIntroDistance());
}

float ContentPatternDesign::IntroDuration(ContentType content, float fallback) {
    return PositiveOr(content, &ContentPatternRow::IntroDuration, fallback);
}

float ContentPatternDesign::IntroDuration(ContentType content) {
    return IntroDuration(content, StageFieldTuning::AirShooterWaveIntroDuration());
}

float ContentPatternDesign::ResolveFailViewportY(ContentType content, float playerViewportY, float fallback) {
    // For Invasion the player's own height is the fail line, both screen edges included: 0.2 gives
    // 0.2, while 1.3 is off screen and falls through to the row's value, then the fallback.
    if (content == ContentType::Invasion && playerViewportY >= 0 && playerViewportY <= 1) return playerViewportY;
    return FailViewportY(content, fallback);
}

float ContentPatternDesign::LineColumnWorldSpacing(ContentType content, float fallback) {
    if (content != ContentType::Invasion) return fallback;
    // The row's value is a factor on the grid spacing, not a distance: a spacing of 1.5 with a
    // scale of 0.8 gives 1.2. An unset scale counts as 1 and keeps the grid spacing.
    return PositiveOr(content, &ContentPatternRow::ColumnSpacingScale, 1.f) *
           StageFieldTuning::DefaultTargetGridXSpacing();
}

float ContentPatternDesign::LineColumnWorldSpacing(ContentType content) {
    // Invasion ignores the air shooter spacing passed here, as the overload returns it for other
    // contents alone.
    return LineColumnWorldSpacing(content, StageFieldTuning::AirShooterTargetColumnSpacing());
}

float ContentPatternDesign::LineRowWorldSpacing(ContentType content, float fallback) {
    // Rows take the grid spacing unscaled; ColumnSpacingScale affects columns only.
    return content == ContentType::Invasion ? StageFieldTuning::DefaultTargetGridYSpacing() : fallback;
}

float ContentPatternDesign::LineRowWorldSpacing(ContentType content) {
    return LineRowWorldSpacing(content, StageFieldTuning::AirShooterTargetRowSpacing());
}

float ContentPatternDesign::BufferedTopViewportY(ContentType content) {
    const float value = RequiredRow(content).BufferedTopViewportY;
    // There is no fallback here: 0, anything above 1 and NaN all throw, while exactly 1 is
    // accepted.
    if (!(value > 0 && value <= 1))
        throw GameDataError("[ContentPatternDesign] " + EnumName(content) + " has invalid BufferedTopViewportY.");
    return value;
}

float ContentPatternDesign::TargetableViewportTop(ContentType content, float fallback) {
    // Invasion's constant wins over the fallback; for other contents the fallback is kept on
    // screen, so 1.2 becomes 1 and -0.1 becomes 0.
    return content == ContentType::Invasion ? InvasionTargetableViewportTop : std::clamp(fallback, 0.f, 1.f);
}

}  // namespace quorbit
