#pragma once
// The challenge mode's entry popup, opened from the template "UI_Popup_Content_Challenge". Least form until the popup
// lands: that template does not ship, so an opening that the unlock gate allows is logged as a missing template.

#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_Challenge : public GamePopup {};

}  // namespace quorbit
