#pragma once
// The milky way's own message that it has no entries left today (template "UI_Popup_Information_MilkyWay").
// Least form until the information popups land: as UI_Popup_Information.

#include "ui/popups/UI_Popup_Information.h"

namespace quorbit {

class UI_Popup_Information_MilkyWay final : public UI_Popup_Information {};

}  // namespace quorbit
