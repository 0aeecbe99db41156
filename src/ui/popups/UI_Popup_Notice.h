#pragma once
// The inbox's notice popup (template "UI_Popup_Notice"). Least form until the notice popup lands: it shows
// nothing; "btnClose" closes it.

#include <nlohmann/json.hpp>

#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_Notice final : public GamePopup {
public:
    // Opens it on the installed interface manager; none without one or when it cannot open.
    static UI_Popup_Notice* Open();

    void SetFields(const nlohmann::json&) {}

protected:
    void OnInitialize() override;
};

}  // namespace quorbit
