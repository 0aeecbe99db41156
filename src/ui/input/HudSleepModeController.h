#pragma once
// The HUD's power-saving sleep, as the joystick asks it. Least form until the sleep mode lands: the game
// never sleeps.

namespace quorbit {

class HudSleepModeController {
public:
    HudSleepModeController() = delete;

    static bool IsSleeping() { return false; }
};

}  // namespace quorbit
