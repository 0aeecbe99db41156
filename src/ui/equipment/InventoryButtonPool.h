#pragma once
// An older inventory grid that spawns its buttons from the "UI_InventoryItem" template instead of
// finding placed cells: each button is stretched over its grid slot, tinted, captioned and registered as
// a drop target carrying its item id. Nothing builds it at present. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Button.h"
#include "ui/drag/DragMergeItem.h"
#include "ui/drag/DragMergeTarget.h"

namespace quorbit {

class InventoryButtonPool {
public:
    using DropHandler = std::function<void(int draggedId, std::optional<DragMergeTarget> target)>;

    static constexpr const char* TemplateName = "UI_InventoryItem";

    struct Record {
        engine::Ref<engine::GameObject> Root;
        engine::Ref<halvicorn::UI_Button> Button;
        engine::Ref<DragMergeItem> Drag;
    };

    InventoryButtonPool(engine::RectTransform* grid, std::string namePrefix, engine::Color color, DropHandler onDropped);

    // Spawns records up to the index; none when a spawned item lacks its button or drag handle (logged, and
    // the item goes back to the pool so that retries do not pile up stray objects).
    Record* GetOrCreate(int index);
    void Set(int index, int itemId, const std::string& label);
    // Unregisters and hides every record from start on.
    void HideFrom(int start);

private:
    std::vector<Record> entries_;
    engine::Ref<engine::RectTransform> grid_;
    std::string namePrefix_;
    engine::Color color_;
    DropHandler onDropped_;
};

}  // namespace quorbit
