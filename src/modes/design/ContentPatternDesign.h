#pragma once
// How the targets of a content arrive, from its "Content_Pattern" row (read on every call): in formation
// waves, as one chasing boss or as a stream of target lines. Every numeric lookup takes a fallback for a
// missing row or a value that is not positive, so a content without a row plays on the field's defaults;
// only BufferedTopViewportY is strict. Viewport heights run from 0 (bottom) to 1 (top). Main thread only.
#include <string>
#include <string_view>

#include "core/data/ContentType.h"
#include "core/data/rows/ContentPatternRow.h"

namespace quorbit {

class ContentPatternDesign {
public:
    ContentPatternDesign() = delete;

    // Pattern modes, compared ignoring case; the last four stream target lines.
    static constexpr std::string_view FormationWaves = "FormationWaves";
    static constexpr std::string_view BossChase = "BossChase";
    static constexpr std::string_view LineSixHold = "LineSixHold";
    static constexpr std::string_view LineSixPush = "LineSixPush";
    static constexpr std::string_view MilkyWayMatryoshka = "MilkyWayMatryoshka";
    static constexpr std::string_view InvasionRandomSpawn = "InvasionRandomSpawn";

    // Invasion's enemies can be targeted below this viewport height.
    static constexpr float InvasionTargetableViewportTop = 0.85f;

    // The content's row; null without one.
    static const ContentPatternRow* Row(ContentType content);
    // Throws GameDataError "[ContentPatternDesign] Missing Content_Pattern row for {content}." without one.
    static const ContentPatternRow& RequiredRow(ContentType content);
    static bool HasPattern(ContentType content);

    // The row's pattern mode; empty without a row.
    static std::string Mode(ContentType content);
    static bool ModeEquals(ContentType content, std::string_view mode);
    static bool UsesFormationWaves(ContentType content);
    static bool UsesBossChase(ContentType content);
    static bool UsesLineStream(ContentType content);
    // MilkyWay splitting its stones.
    static bool UsesMilkyWayMatryoshka(ContentType content);
    // The active line descends toward the fail line.
    static bool PushesLineToBottom(ContentType content);
    // False without a row.
    static bool RequiresWaveSheet(ContentType content);

    // Targets per line, grid columns.
    static int Columns(ContentType content, int fallback);
    static int Rows(ContentType content, int fallback);
    // Seconds.
    static float RefillDuration(ContentType content, float fallback);
    // Viewport height at which a new line is placed.
    static float HoldViewportY(ContentType content, float fallback);
    // Viewport height a descending target must not pass.
    static float FailViewportY(ContentType content, float fallback);
    // Descent of the active line, reference world units per second.
    static float MoveSpeed(ContentType content, float fallback);
    static float VisibleHeightScale(ContentType content, float fallback);
    static float IntroDistance(ContentType content, float fallback);
    // The fallback is the air-shooter wave intro's distance.
    static float IntroDistance(ContentType content);
    // Seconds of each target's intro.
    static float IntroDuration(ContentType content, float fallback);
    // The fallback is the air-shooter wave intro's duration.
    static float IntroDuration(ContentType content);

    // Invasion's fail line follows the player while the player is on screen (height within 0..1);
    // otherwise FailViewportY.
    static float ResolveFailViewportY(ContentType content, float playerViewportY, float fallback);
    // Invasion: the row's column spacing scale (1 when not positive) × the default grid x spacing; other
    // contents the fallback.
    static float LineColumnWorldSpacing(ContentType content, float fallback);
    // The fallback is the air shooter's column spacing.
    static float LineColumnWorldSpacing(ContentType content);
    // Invasion: the default grid y spacing; other contents the fallback.
    static float LineRowWorldSpacing(ContentType content, float fallback);
    // The fallback is the air shooter's row spacing.
    static float LineRowWorldSpacing(ContentType content);
    // The required row's value in (0, 1]; otherwise throws GameDataError
    // "[ContentPatternDesign] {content} has invalid BufferedTopViewportY.".
    static float BufferedTopViewportY(ContentType content);
    // Invasion: InvasionTargetableViewportTop; other contents the fallback clamped to 0..1.
    static float TargetableViewportTop(ContentType content, float fallback);
};

}  // namespace quorbit
