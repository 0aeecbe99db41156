#pragma once
// What the weapon and engine pools share: dex cells, their texts collected once, and the empty look.

#include <string>
#include <utility>
#include <vector>

#include "ui/equipment/InventoryCellPoolBase.h"
#include "ui/equipment/UIGradePalette.h"
#include "ui/equipment/UI_DexCell.h"

namespace quorbit {

template <typename TItem>
class DexCellInventoryPool : public InventoryCellPoolBase<TItem, UI_DexCell> {
    using Base = InventoryCellPoolBase<TItem, UI_DexCell>;

public:
    using typename Base::ClickHandler;
    using typename Base::DropHandler;
    using typename Base::Entry;

protected:
    static constexpr float LabelFontSize = 18;

    DexCellInventoryPool(engine::RectTransform* grid, DropHandler onDropped, ClickHandler onClicked,
                         std::string context)
        : Base(grid, std::move(onDropped), std::move(onClicked), std::move(context), "UI_DexCell") {}

    // Every text under the cell, inactive ones included.
    void PrepareEntry(Entry& entry) override {
        entry.Texts = entry.Root->template GetComponentsInChildren<halvicorn::UI_Text>();
    }
    // The empty look leaves the stat texts to the cell view.
    void ApplyEmptyView(Entry& entry) override {
        entry.View->Apply(std::nullopt, true, UIGradePalette::EmptyDexCell, "", 0, {}, {}, "");
    }
    // The cell's "txtAttack" texts in hierarchy order.
    static std::vector<halvicorn::UI_Text*> AttackTexts(const Entry& entry) {
        std::vector<halvicorn::UI_Text*> texts;
        for (halvicorn::UI_Text* text : entry.Texts)
            if (text->GetGameObject().Name() == "txtAttack") texts.push_back(text);
        return texts;
    }
};

}  // namespace quorbit
