#pragma once
// Where the root installs what a lower floor learns of a higher one through: every port in one place, in
// the order below. A statics reset drops them all. Main thread only.

namespace quorbit::GamePorts {

// The player's progression into the rewards' gold formula, the stage formations' answers into the mode
// progress, the combat feedback into the world's line hits, the HUD into the combat presentation, the
// interface's result screens into the content controller, and the floating joystick into the fields with
// the content controller's answers into the joystick, and the HUD's parts and popups into the core HUD.
void Install();

}  // namespace quorbit::GamePorts
