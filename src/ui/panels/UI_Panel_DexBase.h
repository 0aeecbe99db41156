#pragma once
// A screen that lists one dex cell per entry its subclass builds, under "imgPanel"/"Grid". The cells are
// built once at initialisation; the list does not follow later changes. Main thread only.

#include <vector>

#include "engine/scene/Ref.h"
#include "ui/GamePanel.h"
#include "ui/equipment/DexEntry.h"

namespace quorbit {

class UI_Panel_DexBase : public GamePanel {
public:
    static constexpr const char* CellTemplate = "UI_DexCell";

    // Releases the grid's cells and spawns one per entry; nothing without a grid or an interface manager.
    void Refresh();

protected:
    void OnInitialize() override;
    // Runs once after the parts are bound.
    virtual void OnAfterBind() {}
    virtual std::vector<DexEntry> BuildEntries() = 0;

private:
    void BindDex();

    engine::Ref<engine::GameObject> grid_;
};

}  // namespace quorbit
