#pragma once
// The engine dex: every engine design row, discovered or not, opened from the engine screen. Without an
// engine table it lists the 13 engine types.

#include <nlohmann/json.hpp>

#include "ui/panels/UI_Panel_DexBase.h"

namespace quorbit {

class UI_Panel_EngineDex final : public UI_Panel_DexBase {
public:
    static constexpr float LabelFontSize = 18;

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    std::vector<DexEntry> BuildEntries() override;
};

}  // namespace quorbit
