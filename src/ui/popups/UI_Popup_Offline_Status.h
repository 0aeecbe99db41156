#pragma once
// What the player's offline replay did, shown on the return to the game (template
// "UI_Popup_Offline_Status"). Least form until the offline popup lands: it keeps what it was asked to show
// and draws none of it; "btnClose" closes it.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "ui/GamePopup.h"

namespace quorbit {

struct OfflineStatusViewData {
    std::int64_t AwaySeconds = 0;
    std::int32_t BeforeStage = 0;
    std::int32_t AfterStage = 0;
    std::int32_t BeforeAttackLevel = 0;
    std::int32_t AfterAttackLevel = 0;
    std::int32_t BeforeSpeedLevel = 0;
    std::int32_t AfterSpeedLevel = 0;
    std::int32_t BeforeGoldLevel = 0;
    std::int32_t AfterGoldLevel = 0;
    bool StageCapped = false;

    bool operator==(const OfflineStatusViewData&) const = default;
};

class UI_Popup_Offline_Status final : public GamePopup {
public:
    void Show(const OfflineStatusViewData& data) { data_ = data; }
    const OfflineStatusViewData& Data() const { return data_; }

    void SetFields(const nlohmann::json&) {}

protected:
    void OnInitialize() override;

private:
    OfflineStatusViewData data_;
};

}  // namespace quorbit
