#pragma once
// The milky way mode's entry popup, opened from the template "UI_Popup_Content_MilkyWay". Least form until the popup
// lands: that template does not ship, so an opening that the unlock gate allows is logged as a missing template.

#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_MilkyWay : public GamePopup {};

}  // namespace quorbit
