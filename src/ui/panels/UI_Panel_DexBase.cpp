/*
 * Fills a grid with one spawned cell per entry that a subclass supplies. Initialisation binds the
 * close button and the grid, gives the subclass its hook, then fills the grid. A later Refresh
 * discards the cells and builds them again from a new BuildEntries call.
 */
#include "ui/panels/UI_Panel_DexBase.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIBinder.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "ui/equipment/UI_DexCell.h"

namespace quorbit {

void UI_Panel_DexBase::OnInitialize() {
    GamePanel::OnInitialize();
    BindDex();
    OnAfterBind();
    Refresh();
}

void UI_Panel_DexBase::BindDex() {
    engine::GameObject* panel = UIBinder::Child(&GetGameObject(), "imgPanel");
    if (!panel) return;
    if (halvicorn::UI_Button* close = UIBinder::UiButton(panel, "btnClose")) close->SetEvent([this] { Close(); });
    grid_ = UIBinder::Child(panel, "Grid");
}

void UI_Panel_DexBase::Refresh() {
    engine::GameObject* grid = grid_.Get();
    UIManager* manager = ServiceRootUI::Current();
    if (!grid || !manager) return;
    // Walks from the last child to the first, so a release that takes a child out of the grid
    // cannot shift the indexes still to visit: three children go as 2, 1, 0.
    for (int index = grid->ChildCount(); index-- > 0;) manager->Release(grid->Child(index));
    for (const DexEntry& entry : BuildEntries()) {
        engine::GameObject* object = manager->SpawnPrefab(CellTemplate, entry.Id, grid);
        if (!object) continue;
        auto* cell = object->GetComponent<UI_DexCell>();
        if (!cell) {
            engine::Log::Error("[UI_Panel_DexBase] UI_DexCell prefab is missing UI_DexCell.");
            continue;
        }
        cell->Apply(entry.Grade, entry.Empty, entry.Color, entry.Label, entry.FontSize, entry.Icon, entry.OverlayIcon,
                    entry.IsWeapon ? entry.Label : std::string());
        if (entry.OnClick)
            if (halvicorn::UI_Button* button = UIBinder::UiButton(object, UI_DexCell::CellButtonName))
                button->SetEvent(entry.OnClick);
    }
}

}  // namespace quorbit
