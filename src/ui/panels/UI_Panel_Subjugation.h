#pragma once
// The weekly boss screen, opened by type. Least form until its views land: it opens and shows nothing, so
// the player cannot choose a weapon or enter a tower from it yet. Main thread only.

#include <nlohmann/json.hpp>

#include "ui/UI_Panel_Generic.h"

namespace quorbit {

class UI_Panel_Subjugation final : public UI_Panel_Generic {
public:
    void SetFields(const nlohmann::json&) {}
};

}  // namespace quorbit
