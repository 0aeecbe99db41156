#pragma once
// The boss content on the stage field: the entrance played once a boss stage is prepared and the loading
// is over, the combat layout that places the boss, the chase that moves it during the fight, and the boss
// zoom the camera must give back.
#include "engine/routines/Routine.h"

namespace quorbit {

class IBossContent {
public:
    virtual ~IBossContent() = default;

    // ---- Intro
    // The prepared stage opens with the intro.
    virtual bool ShouldPlayBossContentIntro() const = 0;
    // The intro across frames; it ends at its first step at which the field's generation differs.
    virtual engine::Routine PlayBossContentIntro(int generation) = 0;
    // Ends a running intro: the boss shows its finished entrance and is selectable again.
    virtual void CancelBossContentIntro() = 0;
    // Cancels the intro and undoes the boss zoom; on enter, exit, destruction and restart.
    virtual void RestoreBossContentCamera() = 0;

    // ---- Layout and chase
    // Places the boss for the fight; when the air-shooter waves are initialised in a boss-chase content.
    virtual void PrepareBossContentCombatLayout() = 0;
    // Forgets the strafe state; on enter and restart.
    virtual void ResetBossChaseMotion() = 0;
    // Moves the first unbroken boss for the frame; boss-chase contents only.
    virtual void TickBossChaseContent(float dt) = 0;
};

}  // namespace quorbit
