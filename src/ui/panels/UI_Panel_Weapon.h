#pragma once
// The weapon screen, opened by type. Least form until the screen lands: no template ships, so an opening that the
// unlock gate allows is logged as a missing template.

#include "ui/GamePanel.h"

namespace quorbit {

class UI_Panel_Weapon : public GamePanel {};

}  // namespace quorbit
