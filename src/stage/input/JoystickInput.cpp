/*
 * Hooks both joystick slots into the engine's Game statics reset.
 */
#include "stage/input/JoystickInput.h"

#include "engine/core/Statics.h"

namespace quorbit {

ENGINE_REGISTER_STATICS(Game, &JoystickInput::ResetStatics);
ENGINE_REGISTER_STATICS(Game, &JoystickContext::ResetStatics);

}  // namespace quorbit
