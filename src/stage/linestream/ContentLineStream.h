#pragma once
// The stage's targets as a stream of lines: row k of the target list (indices k x columns to
// k x columns + columns - 1) flies in from the top of the visible area to its hold height and waits there,
// or, on a pushing content, keeps sliding down once released and fails the stage when a target reaches the
// fail line. When a line is broken the next row with a target left follows after the air shooter's wave
// delay. The milky way and the invasion hand the stream over to their own machinery. The line is the air
// shooter's wave list, released through its intro counting. Main thread only.
#include <memory>
#include <string_view>

#include "engine/math/Vector.h"
#include "stage/IContentLineStream.h"

namespace quorbit {

class AirShooterControl;
class StageField;

class ContentLineStream final : public IContentLineStream {
public:
    // Pattern fallbacks: columns, the hold and fail lines (viewport heights), the move speed (reference
    // world units a second; 0 holds the line).
    static constexpr int DefaultColumns = 6;
    static constexpr float DefaultHoldViewportY = 0.72f;
    static constexpr float DefaultFailViewportY = 0.08f;
    static constexpr float DefaultMoveSpeed = 0;
    static constexpr std::string_view FailedLabel = "Failed: Content Line Passed";

    // The field must outlive the stream.
    ContentLineStream(StageField& field, std::shared_ptr<AirShooterControl> airShooter);

    // The next row with an unbroken target becomes the line (rows all broken are skipped in the same call);
    // nothing once the rows are used up. MilkyWay and Invasion (first call) start their own streams.
    void ActivateNextContentLineStreamRow() override;
    // Hands over to the milky way or invasion; else pushes the line, and once it is broken counts down the
    // delay and brings the next row.
    void UpdateContentLineStream(float dt) override;

    // The centre of the slot's equal share of the responsive spawn band, at the viewport height on the
    // plane z = 0; the layout's start raised by the first-target inset without camera.
    engine::Vector3 ContentLinePosition(int slot, int count, float viewportY);

private:
    int Columns() const;
    // Places the line's targets at their slots and starts their intros; released at once without intros.
    void ActivateContentLineTargets(int columns);
    // Slides the released line down; fails the stage when a target's aim reaches the fail line.
    void MoveActiveContentLine(float dt);
    float FailViewportY();

    StageField& field_;
    std::shared_ptr<AirShooterControl> airShooter_;
};

}  // namespace quorbit
