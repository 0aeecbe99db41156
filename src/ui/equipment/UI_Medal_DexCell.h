#pragma once
// The cell of one medal slot: decoration, medal picture and grade letters, or the empty decoration. Parts
// are found by name at every draw; the two decoration pictures are kept for the process.

#include <nlohmann/json.hpp>

#include "framework/ui/UIBase.h"

namespace quorbit {

struct MedalRow;

class UI_Medal_DexCell : public halvicorn::UIBase {
public:
    static constexpr const char* DecorationOnPath = "Sprites/UI/Medal/UI_Panel_Decoration_On";
    static constexpr const char* DecorationOffPath = "Sprites/UI/Medal/UI_Panel_Decoration_Off";

    // Without a row the same as ApplyEmpty.
    void Apply(const MedalRow* row);
    void ApplyEmpty() { Apply(nullptr); }

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

    static void ResetStatics();
};

}  // namespace quorbit
