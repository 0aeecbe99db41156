#pragma once
// The attendance popup the login popups open (template "UI_Popup_Daily_Reward"). Least form until the
// attendance popup lands: it shows nothing; "btnClose" closes it.

#include <nlohmann/json.hpp>

#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_Daily_Reward final : public GamePopup {
public:
    void SetFields(const nlohmann::json&) {}

protected:
    void OnInitialize() override;
};

}  // namespace quorbit
