#pragma once
// Presents one weapon, engine or medal the player owns for the first time (template
// "UI_Popup_NewEquipment"). Least form until the equipment popup lands: it keeps the request and draws
// none of it; "btnClose" closes it. Released after a Show, it completes the acquisition queue's current
// request once, so the queue hands out the next.

#include <optional>

#include <nlohmann/json.hpp>

#include "progression/NewEquipmentAcquisition.h"
#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_NewEquipment final : public GamePopup {
public:
    void Show(const NewEquipmentRequest& request) { request_ = request; }
    // The request shown; none before a Show and after the release.
    const std::optional<NewEquipmentRequest>& Request() const { return request_; }

    void SetFields(const nlohmann::json&) {}

protected:
    void OnInitialize() override;
    void OnRelease() override;

private:
    std::optional<NewEquipmentRequest> request_;
};

}  // namespace quorbit
