#pragma once
// The player's two sound switches, music and effects, kept in the player document as 1 (on) and -1
// (off); 0 is a document that never set them and reads as off until the start-up defaults run.
// Main thread only.

namespace quorbit {

class GameSettings {
public:
    // True when the music switch is on (the saved value is above 0).
    static bool BgmEnabled();
    // True when the effects switch is on.
    static bool SoundEnabled();

    // Turns a switch that was never set (exactly 0) on, keeps a saved off, then applies. Saves nothing:
    // the boot step that calls it saves the document.
    static void InitializeDefaults();
    // Un-pauses the audio listener and brings the root's music in line with the switch, when there is
    // an initialised root.
    static void Apply();
    // Flips a switch, applies it and saves every document. Effects already playing go on.
    static void ToggleBgm();
    static void ToggleSound();
};

}  // namespace quorbit
