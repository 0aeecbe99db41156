#pragma once
// The weekly boss intro, a routine of the arena on unscaled time, so a paused game does not stop it: the
// boss emerges from its day's start pose while the camera zooms out to the battle size, settles from its
// overshoot, holds, and then the battle begins. The phases, each at least one frame long: reveal (the
// longer of the day's reveal and the camera zoom), settle, and hold (none for a hold of 0). Leaving the
// arena in any phase ends the intro without beginning the battle.

#include <functional>

#include "engine/camera/Camera.h"
#include "engine/routines/Routine.h"

namespace quorbit {

class WeeklyBossBattleRuntime;
class WeeklyBossIntroProfile;
class WeeklyBossVisualPresenter;

// What the intro reads and drives of the arena that plays it. Presenter and battle must outlive the
// routine: the arena stops it before it lets them go.
struct WeeklyBossIntroScene {
    // The gameplay camera; its orthographic size is zoomed.
    engine::Camera* Camera = nullptr;
    WeeklyBossVisualPresenter* Presenter = nullptr;
    // Its day picks the profile's entry; it begins at the end.
    WeeklyBossBattleRuntime* Battle = nullptr;
    // Read once, when the intro starts.
    const WeeklyBossIntroProfile* Profile = nullptr;
    // The camera's orthographic size before the arena zoomed it out, and the zoomed battle size.
    float CameraSizeBeforeZoom = 0;
    float BattleCameraSize = 0;
    // All three are required. Whether the arena is still entered; asked every frame.
    std::function<bool()> IsEntered;
    // Places the arena's backdrop over the camera's view; called after every camera change.
    std::function<void()> SynchronizeBackdrop;
    // Called once the battle has begun.
    std::function<void()> CombatStarted;
};

namespace WeeklyBossIntroRoutine {

// The intro to start on the arena. Throws std::logic_error "[WeeklyBoss] Intro profile is not assigned."
// without a profile, and the profile's error when it has no entry for the battle's day. Without a camera,
// presenter or battle the routine is empty: it ends at once and the battle does not begin.
engine::Routine Play(WeeklyBossIntroScene scene);

}  // namespace WeeklyBossIntroRoutine

}  // namespace quorbit
