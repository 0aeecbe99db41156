/*
 * Keeps a list of spawned buttons that grows on demand and is reused by index. Set fills and shows
 * one record, and HideFrom hides the tail left from a longer list. Both keep the drop target
 * registry, keyed by the button's object, in step with what is shown.
 */
#include "ui/equipment/InventoryButtonPool.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/drag/DragMergeRegistry.h"

namespace quorbit {
namespace {

void LogError(const std::string& message) { engine::Log::Error("[InventoryButtonPool] " + message); }

// With the anchors on the parent's corners the size delta is relative to the parent's size, so
// zero makes the two rects match.
void StretchOverParent(engine::RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace

InventoryButtonPool::InventoryButtonPool(engine::RectTransform* grid, std::string namePrefix, engine::Color color,
                                         DropHandler onDropped)
    : grid_(grid), namePrefix_(std::move(namePrefix)), color_(color), onDropped_(std::move(onDropped)) {}

// The result points into entries_, so a later call that spawns may reallocate the vector and leave
// it dangling.
InventoryButtonPool::Record* InventoryButtonPool::GetOrCreate(int index) {
    if (index < 0) return nullptr;
    // Fills the gap up to the index: with 2 records, index 4 spawns numbers 2, 3 and 4. A failure
    // midway keeps those already added, and the next call resumes after them.
    while (index >= static_cast<int>(entries_.size())) {
        UIManager* ui = ServiceRootUI::Current();
        engine::GameObject* parent = grid_ ? &grid_->GetGameObject() : nullptr;
        engine::GameObject* root =
            ui ? ui->SpawnPrefab(TemplateName, engine::Format("{0}{1}", namePrefix_, entries_.size()), parent) : nullptr;
        if (!root) return nullptr;
        auto* button = root->GetComponent<halvicorn::UI_Button>();
        if (!button) {
            LogError("UI_InventoryItem is missing a UI_Button child.");
            ui->Release(root);
            return nullptr;
        }
        auto* drag = root->GetComponentInChildren<DragMergeItem>();
        if (!drag) {
            LogError("UI_InventoryItem is missing DragMergeItem.");
            ui->Release(root);
            return nullptr;
        }
        // Unlike a missing button or drag handle, this is only logged and the record is kept.
        if (!root->GetComponent<engine::CanvasGroup>()) LogError("UI_InventoryItem is missing CanvasGroup.");
        root->GetTransform().SetLocalScale(engine::Vector3::One());
        button->SetColor(color_);
        StretchOverParent(engine::RectTransform::Of(button->GetGameObject()));
        entries_.push_back({root, button, drag});
    }
    return &entries_[static_cast<std::size_t>(index)];
}

void InventoryButtonPool::Set(int index, int itemId, const std::string& label) {
    Record* record = GetOrCreate(index);
    if (!record || !record->Button || !record->Drag) return;
    record->Root->SetActive(true);
    record->Button->GetGameObject().SetName(engine::Format("{0}{1}", namePrefix_, itemId));
    record->Button->SetText(label);
    DragMergeRegistry::Register(&record->Button->GetGameObject(), {.SlotIndex = -1, .ItemId = itemId, .CellIndex = -1});
    // Records are reused, so without the clear each refresh would add the handler again and one
    // drop would be reported several times.
    record->Drag->Dropped().Clear();
    if (onDropped_) record->Drag->Dropped().Add(onDropped_);
    record->Drag->id = itemId;
}

void InventoryButtonPool::HideFrom(int start) {
    // A negative start hides everything; one past the end does nothing. Hidden records stay in the
    // list for Set to show again.
    for (std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start); i < entries_.size(); ++i) {
        Record& record = entries_[i];
        if (record.Button) DragMergeRegistry::Unregister(&record.Button->GetGameObject());
        if (record.Root) record.Root->SetActive(false);
    }
}

}  // namespace quorbit
