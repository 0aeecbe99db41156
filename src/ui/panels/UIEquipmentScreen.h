#pragma once
// What the weapon and engine screens share: the panel body with its close and odds buttons, three equipped
// slots that drag their item as a dex-cell ghost, the 16-cell inventory, and one drop mapping. Slot i is the
// drop target {SlotIndex = i, ItemId = its item or -1}; the pool registers the cells. Every drop is one model
// call followed by a full redraw from the model, so a refused move puts everything back. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "core/ui/CurrentPopup.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Button.h"
#include "ui/UI_Panel_Generic.h"
#include "ui/drag/DragMergeItem.h"
#include "ui/drag/DragMergeRegistry.h"
#include "ui/drag/DragMergeTarget.h"
#include "ui/equipment/EquipmentDrop.h"
#include "ui/equipment/InventoryFill.h"
#include "ui/equipment/UIEquipmentPanelBinder.h"
#include "ui/equipment/UI_DexCell.h"
#include "ui/popups/UI_Popup_Generic.h"

namespace quorbit {

template <typename Slot, typename Item, typename Pool, typename Model>
class UIEquipmentScreen : public UI_Panel_Generic {
public:
    static constexpr int SlotCount = 3;
    static constexpr int CellCount = 16;
    static constexpr const char* DexCellTemplate = "Prefabs/UI/Component/UI_DexCell";
    static constexpr const char* ProbabilityPopup = "UI_Popup_Probability_Info";

    // The drop handler of every slot and cell.
    virtual void OnDropped(int draggedId, std::optional<DragMergeTarget> target) = 0;
    // Redraws everything from the model.
    virtual void Refresh() = 0;

    // "imgPanel" under the screen, logged when missing.
    engine::GameObject* ResolvePanelRoot() const { return UIEquipmentPanelBinder::PanelRoot(&GetGameObject()); }
    engine::RectTransform* Grid() const { return grid_.Get(); }
    Slot* SlotAt(int index) const { return slots_[static_cast<std::size_t>(index)].Get(); }

protected:
    using Owned = std::unordered_map<std::int32_t, Item>;

    // owner: the tag of every message; kind: "Weapon" or "Engine".
    UIEquipmentScreen(std::string owner, std::string slotType, std::string kind, bool itemMergeNeedsUnequipped,
                      std::function<int(std::int32_t)> equippedSlotOf)
        : owner_(std::move(owner)),
          slotType_(std::move(slotType)),
          kind_(std::move(kind)),
          drop_(owned_, std::move(equippedSlotOf), itemMergeNeedsUnequipped) {}

    // Binds, in order: the panel root, "btnClose" (required), "btnInfo" (optional, the draw odds), the slots,
    // the grid and its pool, the ghost prefab and its size. Returns the panel root.
    engine::GameObject* BindEquipment(typename Pool::ClickHandler onClicked) {
        engine::GameObject* root = ResolvePanelRoot();
        if (halvicorn::UI_Button* close = UIEquipmentPanelBinder::Button(root, "btnClose", owner_, true))
            close->SetEvent([this] { Close(); });
        // The draw-odds popup is not built yet: its template opens as the generic popup, without the kind.
        if (halvicorn::UI_Button* info = UIEquipmentPanelBinder::Button(root, "btnInfo", owner_, false))
            info->SetEvent([] { OpenCurrentPopupPrefab<UI_Popup_Generic>(ProbabilityPopup); });
        BindSlots(root);
        grid_ = UIEquipmentPanelBinder::InventoryGrid(root, "UI_DexCell", CellCount, owner_);
        pool_ = std::make_unique<Pool>(
            grid_.Get(), [this](int id, std::optional<DragMergeTarget> target) { OnDropped(id, target); },
            std::move(onClicked));
        BindGhostSource();
        return root;
    }

    // The shown slot i holds bySlot[i] when its id is not 0: registered with the id, dragging it, drawn by
    // apply(slot, i, item); otherwise registered empty, not dragging, drawn empty.
    void RefreshSlots(const std::vector<Item>& bySlot, const std::function<void(Slot&, int, const Item&)>& apply) {
        for (int i = 0; i < SlotCount; ++i) {
            Slot* slot = SlotAt(i);
            if (!slot) continue;
            const std::size_t at = static_cast<std::size_t>(i);
            const bool occupied = at < bySlot.size() && bySlot[at].Id != 0;
            const int id = occupied ? bySlot[at].Id : -1;
            DragMergeRegistry::Register(&slot->Root(), {.SlotIndex = i, .ItemId = id});
            if (occupied) {
                ConfigureSlotDrag(slotDrags_[at].Get(), *slot, id);
                apply(*slot, i, bySlot[at]);
            } else {
                DisableSlotDrag(slotDrags_[at].Get());
                slot->ApplyEmpty();
            }
        }
    }

    void RefreshOwned() {
        owned_.clear();
        for (const Item& item : Model::Owned()) owned_[item.Id] = item;
    }

    void RefreshInventory() {
        if (pool_) FillInventory<Model>(*pool_, CellCount);
    }

    // One model call for the gesture, then the redraw.
    EquipmentDropResult Drop(int draggedId, const std::optional<DragMergeTarget>& target) {
        const EquipmentDropResult result = drop_.Apply(draggedId, target);
        Refresh();
        return result;
    }

    DragMergeItem* SlotDrag(int index) const { return slotDrags_[static_cast<std::size_t>(index)].Get(); }
    std::vector<engine::GameObject*> SlotNodes() const {
        std::vector<engine::GameObject*> nodes;
        for (const engine::Ref<Slot>& slot : slots_) nodes.push_back(slot ? &slot->Root() : nullptr);
        return nodes;
    }

    // The position of the item with that id among items; -1 when none has it.
    template <typename Items>
    static int IndexOfId(const Items& items, std::int32_t id) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].Id == id) return static_cast<int>(i);
        return -1;
    }

    // The slots still there stop being drop targets.
    void OnDestroy() override {
        for (const engine::Ref<Slot>& slot : slots_)
            if (slot) DragMergeRegistry::Unregister(&slot->Root());
        UI_Panel_Generic::OnDestroy();
    }

private:
    void BindSlots(const engine::GameObject* root) {
        const std::vector<Slot*> found = UIEquipmentPanelBinder::Slots<Slot>(root);
        for (std::size_t i = 0; i < SlotCount; ++i) {
            if (i >= found.size()) {
                engine::Log::Error("[" + owner_ + "] Missing " + slotType_ + " index " + std::to_string(i) + ".");
                continue;
            }
            Slot& slot = *found[i];
            slot.Bind();
            slots_[i] = &slot;
            slotDrags_[i] = slot.GetGameObject().template GetComponent<DragMergeItem>();
            if (!slotDrags_[i])
                engine::Log::Error("[" + owner_ + "] " + kind_ + " slot index " + std::to_string(i) +
                                   " is missing DragMergeItem.");
        }
    }

    void BindGhostSource() {
        dexCellTemplate_ = ResourceManager::GetShared<engine::Template>(std::string(DexCellTemplate));
        if (!dexCellTemplate_)
            engine::Log::Error("[" + owner_ + "] Missing UI_DexCell prefab for equipped-slot drag ghost.");
        dexCellDragSize_ = nullptr;
        if (grid_)
            if (UI_DexCell* cell = grid_->GetGameObject().template GetComponentInChildren<UI_DexCell>())
                dexCellDragSize_ = cell->GetGameObject().template GetComponent<engine::RectTransform>();
    }

    // While its item is carried the slot looks vacated; a cancelled drag redraws the screen.
    void ConfigureSlotDrag(DragMergeItem* drag, Slot& slot, int id) {
        if (!drag) return;
        drag->id = id;
        drag->Dropped().Clear();
        drag->Dropped().Add([this](int dragged, std::optional<DragMergeTarget> target) { OnDropped(dragged, target); });
        drag->DragStarted().Clear();
        drag->DragStarted().Add([&slot] { slot.ApplyEmpty(); });
        drag->DragEnded().Clear();
        drag->DragCanceled().Clear();
        drag->DragCanceled().Add([this] { Refresh(); });
        drag->useDragGhost = true;
        drag->normalizeGhostScale = true;
        drag->dragGhostPrefab = dexCellTemplate_;
        drag->dragGhostSizeSource = dexCellDragSize_;
        drag->configureDragGhost = [this, id](engine::GameObject& ghost) { ApplySlotDragGhost(ghost, id); };
        drag->SetEnabled(true);
    }

    static void DisableSlotDrag(DragMergeItem* drag) {
        if (!drag) return;
        drag->id = -1;
        drag->Dropped().Clear();
        drag->DragStarted().Clear();
        drag->DragEnded().Clear();
        drag->DragCanceled().Clear();
        drag->useDragGhost = false;
        drag->normalizeGhostScale = false;
        drag->dragGhostPrefab = nullptr;
        drag->dragGhostSizeSource = nullptr;
        drag->configureDragGhost = nullptr;
        drag->SetEnabled(false);
    }

    // Drawn exactly like the item's inventory cell.
    void ApplySlotDragGhost(engine::GameObject& ghost, int id) {
        const auto owned = owned_.find(id);
        UI_DexCell* cell = ghost.GetComponent<UI_DexCell>();
        if (owned == owned_.end() || !cell) return;
        Pool::DrawCell(*cell, owned->second);
    }

    std::string owner_;
    std::string slotType_;
    std::string kind_;
    Owned owned_;
    EquipmentDrop<Model, Item> drop_;
    std::array<engine::Ref<Slot>, SlotCount> slots_;
    std::array<engine::Ref<DragMergeItem>, SlotCount> slotDrags_;
    engine::Ref<engine::RectTransform> grid_;
    std::shared_ptr<const engine::Template> dexCellTemplate_;
    engine::Ref<engine::RectTransform> dexCellDragSize_;
    std::unique_ptr<Pool> pool_;
};

}  // namespace quorbit
