#pragma once
// The boss mode's entry popup, opened from the template "UI_Popup_Content_Boss". Least form until the popup lands: that
// template does not ship, so an opening that the unlock gate allows is logged as a missing template.

#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_Boss : public GamePopup {};

}  // namespace quorbit
