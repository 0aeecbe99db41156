#pragma once
// The laboratory research screen, opened by type. Least form until the screen lands: no template ships, so an opening
// that the unlock gate allows is logged as a missing template.

#include "ui/GamePanel.h"

namespace quorbit {

class UI_Panel_Research : public GamePanel {};

}  // namespace quorbit
