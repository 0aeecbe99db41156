#pragma once
// The weekly boss entry popup of one tower day. Least form until its views land: Show only remembers the
// day, so nothing enters the tower from it yet; "btnClose" closes it. Main thread only.

#include <nlohmann/json.hpp>

#include "modes/weeklyboss/WeeklyBossTowerDay.h"
#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_Subjugation_Join final : public GamePopup {
public:
    void Show(WeeklyBossTowerDay day) { day_ = day; }
    // The day of the last Show; Monday before the first.
    WeeklyBossTowerDay Day() const { return day_; }

    void SetFields(const nlohmann::json&) {}

protected:
    void OnInitialize() override;

private:
    WeeklyBossTowerDay day_ = WeeklyBossTowerDay::Monday;
};

}  // namespace quorbit
