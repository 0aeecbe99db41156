#pragma once
// The message that a mode has no entries left today (template "UI_Popup_Information"); "btnClose" closes it.
// Least form until the information popups land: it keeps the mode it was shown for and writes no text of
// its own. Main thread only.

#include <optional>

#include <nlohmann/json.hpp>

#include "core/data/ContentType.h"
#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_Information : public GamePopup {
public:
    void ShowContentEntryLimit(ContentType content) { content_ = content; }
    // The mode of the last ShowContentEntryLimit since the popup opened; none before.
    std::optional<ContentType> Content() const { return content_; }

    void SetFields(const nlohmann::json&) {}

protected:
    // Sets "btnClose" to close the popup.
    void OnInitialize() override;
    // Forgets the mode.
    void OnRelease() override;

private:
    std::optional<ContentType> content_;
};

}  // namespace quorbit
