#pragma once
// A grid of cells placed by hand in a screen's template: found once, kept in hierarchy order so that
// cell n is always the same cell on screen, and re-applied in place on every refresh. Every cell is a
// drop target keyed by its "btnCell" node; occupied cells drag their item, and what a drop means is the
// owning screen's call. Creates and destroys nothing. Concrete pools call CollectPlacedCells() at the end
// of their constructor, since PrepareEntry is theirs. Main thread only.

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/scene/PreOrder.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Text.h"
#include "ui/drag/DragMergeItem.h"
#include "ui/drag/DragMergeRegistry.h"
#include "ui/drag/DragMergeTarget.h"
#include "ui/equipment/UIInventoryCellBinder.h"

namespace quorbit {

template <typename TItem, typename TView>
class InventoryCellPoolBase {
public:
    using DropHandler = std::function<void(int draggedId, std::optional<DragMergeTarget> target)>;
    using ClickHandler = std::function<void(const TItem&)>;

    struct Entry {
        engine::GameObject* Root = nullptr;
        TView* View = nullptr;
        halvicorn::UI_Button* Button = nullptr;
        DragMergeItem* Drag = nullptr;
        // Filled by a concrete pool in PrepareEntry.
        std::vector<halvicorn::UI_Text*> Texts;
        engine::Component* Auxiliary = nullptr;
        // Sibling indices from the top-most ancestor down to the root.
        std::vector<int> HierarchyPath;
    };

    InventoryCellPoolBase(const InventoryCellPoolBase&) = delete;
    InventoryCellPoolBase& operator=(const InventoryCellPoolBase&) = delete;
    virtual ~InventoryCellPoolBase() = default;

    int Count() const { return static_cast<int>(entries_.size()); }
    const Entry* EntryAt(int index) const {
        return index >= 0 && index < Count() ? &entries_[static_cast<std::size_t>(index)] : nullptr;
    }

    // Shows the item in the cell: draggable, clickable and registered with the item's id.
    void Set(int index, const TItem& item) {
        Entry* entry = MutableEntryAt(index);
        if (!entry || !entry->Button || !entry->Drag) return;
        entry->Root->SetActive(true);
        ApplyItem(*entry, item);
        const int id = ItemId(item);
        DragMergeRegistry::Register(&entry->Button->GetGameObject(), {.SlotIndex = -1, .ItemId = id, .CellIndex = index});

        DragMergeItem& drag = *entry->Drag;
        drag.Dropped().Clear();
        if (onDropped_) drag.Dropped().Add(onDropped_);
        drag.id = id;
        // While carried the cell looks vacated and is an empty target, so a drop on it reads -1.
        drag.DragStarted().Clear();
        drag.DragStarted().Add([this, index] { ApplyEmpty(MutableEntryAt(index), index, false); });
        drag.DragEnded().Clear();
        drag.DragCanceled().Clear();
        drag.DragCanceled().Add([this, index, item] { Set(index, item); });
        drag.useDragGhost = true;
        // The other ghost settings are the template's; it cannot author a fill, so the fill is always ours.
        drag.configureDragGhost = [this, item](engine::GameObject& ghost) { DrawGhost(ghost, item); };
        drag.SetEnabled(true);

        entry->Button->SetEvent([this, &drag, item] {
            if (drag.IsRecentDragClick()) return;
            if (onClicked_) onClicked_(item);
        });
    }

    // Shows the cell empty, active, not draggable, registered as an empty target.
    void SetEmpty(int index) {
        Entry* entry = MutableEntryAt(index);
        if (entry) entry->Root->SetActive(true);
        ApplyEmpty(entry, index, true);
    }

    // Ends a refresh: cells below count are shown, those from start on empty, the rest hidden.
    void ShowEmptyFrom(int start, int count) {
        if (Count() < count)
            engine::Log::Warning("[" + context_ + "] Grid has " + std::to_string(Count()) + "/" +
                                 std::to_string(count) + " placed " + cellName_ +
                                 " entries. Add the missing cells to the prefab.");
        const int shown = std::max(0, std::min(count, Count()));
        for (int i = 0; i < shown; ++i) {
            Entry& entry = entries_[static_cast<std::size_t>(i)];
            entry.Root->SetActive(true);
            if (i >= start) ApplyEmpty(&entry, i, true);
        }
        for (int i = shown; i < Count(); ++i) {
            Entry& entry = entries_[static_cast<std::size_t>(i)];
            if (entry.Button) DragMergeRegistry::Unregister(&entry.Button->GetGameObject());
            entry.Root->SetActive(false);
        }
    }

    static std::vector<int> BuildHierarchyPath(const engine::GameObject& node) {
        std::vector<int> path;
        for (const engine::GameObject* at = &node; at; at = at->Parent()) path.push_back(at->SiblingIndex());
        std::reverse(path.begin(), path.end());
        return path;
    }
    // The first different sibling index decides; a path that is a prefix of the other comes first.
    static bool CompareHierarchyOrder(const Entry& a, const Entry& b) {
        return std::lexicographical_compare(a.HierarchyPath.begin(), a.HierarchyPath.end(), b.HierarchyPath.begin(),
                                            b.HierarchyPath.end());
    }

protected:
    InventoryCellPoolBase(engine::RectTransform* grid, DropHandler onDropped, ClickHandler onClicked,
                          std::string context, std::string cellName)
        : grid_(grid ? &grid->GetGameObject() : nullptr),
          onDropped_(std::move(onDropped)),
          onClicked_(std::move(onClicked)),
          context_(std::move(context)),
          cellName_(std::move(cellName)) {}

    virtual int ItemId(const TItem& item) const = 0;
    virtual void ApplyItem(Entry& entry, const TItem& item) = 0;
    virtual void ApplyEmptyView(Entry& entry) = 0;
    // Once for each bound cell, and for each ghost drawn as a cell.
    virtual void PrepareEntry(Entry&) {}

    const std::string& Context() const { return context_; }

    // Finds every "btnCell" under the grid, inactive ones included, and binds its cell once.
    void CollectPlacedCells() {
        if (!grid_) return;
        std::set<const engine::GameObject*> seen;
        VisitPreOrder(*grid_, [&](engine::GameObject& node) {
            if (node.Name() != "btnCell") return;
            engine::GameObject* root = CellRoot(node);
            // Marked before binding, so a failed root is not tried again through another "btnCell".
            if (!root || !seen.insert(root).second) return;
            Entry entry;
            entry.Root = root;
            if (!UIInventoryCellBinder::TryBind<TView>(context_, *root, node, entry.View, entry.Button, entry.Drag))
                return;
            entry.HierarchyPath = BuildHierarchyPath(*root);
            PrepareEntry(entry);
            entries_.push_back(std::move(entry));
        });
        std::stable_sort(entries_.begin(), entries_.end(), CompareHierarchyOrder);
    }

private:
    Entry* MutableEntryAt(int index) { return const_cast<Entry*>(EntryAt(index)); }

    // The nearest node from the button up, below the grid, that carries the view; else the button's node.
    engine::GameObject* CellRoot(engine::GameObject& buttonNode) const {
        for (engine::GameObject* at = &buttonNode; at && at != grid_; at = at->Parent())
            if (at->GetComponent<TView>()) return at;
        return &buttonNode;
    }

    // The carried item on a ghost as its cell shows it; a ghost without the cell's view keeps its own look.
    void DrawGhost(engine::GameObject& ghost, const TItem& item) {
        Entry look;
        look.Root = &ghost;
        look.View = ghost.GetComponent<TView>();
        if (!look.View) return;
        PrepareEntry(look);
        ApplyItem(look, item);
    }

    void ApplyEmpty(Entry* entry, int index, bool disableDrag) {
        if (!entry) return;
        if (entry->Button) {
            const engine::GameObject* key = &entry->Button->GetGameObject();
            DragMergeRegistry::Unregister(key);
            DragMergeRegistry::Register(key, {.SlotIndex = -1, .ItemId = -1, .CellIndex = index});
            entry->Button->ClearEvent();
        }
        if (disableDrag && entry->Drag) {
            DragMergeItem& drag = *entry->Drag;
            drag.Dropped().Clear();
            drag.id = -1;
            drag.DragStarted().Clear();
            drag.DragEnded().Clear();
            drag.DragCanceled().Clear();
            drag.useDragGhost = false;
            drag.configureDragGhost = nullptr;
            drag.SetEnabled(false);
        }
        ApplyEmptyView(*entry);
    }

    std::vector<Entry> entries_;
    engine::GameObject* grid_;
    DropHandler onDropped_;
    ClickHandler onClicked_;
    std::string context_;
    std::string cellName_;
};

}  // namespace quorbit
