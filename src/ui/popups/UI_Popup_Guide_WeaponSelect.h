#pragma once
// The guide quest's weapon choice, opened from the template "UI_Popup_Guide_WeaponSelect". Least form until
// the popup lands: that template does not ship, so an opening is logged as a missing template and the quest
// waits for its choice.

#include <nlohmann/json.hpp>

#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_Guide_WeaponSelect final : public GamePopup {
public:
    static constexpr const char* TemplateName = "UI_Popup_Guide_WeaponSelect";

    void SetFields(const nlohmann::json&) {}
};

}  // namespace quorbit
