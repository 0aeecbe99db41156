#pragma once
// Checks and binds the parts of one placed inventory cell: its view, the button on "btnCell", the drag
// handle and the canvas group the handle needs to let hits pass through a carried cell. Every missing
// part is logged, not only the first.

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UI_Button.h"
#include "ui/drag/DragMergeItem.h"

namespace quorbit {

class UIInventoryCellBinder {
public:
    UIInventoryCellBinder() = delete;

    // True when all four parts exist; the canvas group blocks raycasts whenever it exists.
    template <typename TView>
    static bool TryBind(std::string_view owner, const engine::GameObject& root, const engine::GameObject& buttonNode,
                        TView*& view, halvicorn::UI_Button*& button, DragMergeItem*& drag) {
        view = root.GetComponent<TView>();
        button = buttonNode.GetComponent<halvicorn::UI_Button>();
        drag = root.GetComponent<DragMergeItem>();
        auto* group = root.GetComponent<engine::CanvasGroup>();
        if (!view) LogMissing(owner, root, engine::ShortTypeName(typeid(TView)));
        if (!button) LogMissing(owner, buttonNode, "UI_Button");
        if (!drag) LogMissing(owner, root, "DragMergeItem");
        if (group)
            group->SetBlocksRaycasts(true);
        else
            LogMissing(owner, root, "CanvasGroup");
        return view && button && drag && group;
    }

private:
    static void LogMissing(std::string_view owner, const engine::GameObject& node, std::string_view part) {
        engine::Log::Error("[" + std::string(owner) + "] '" + node.Name() + "' is missing " + std::string(part) + ".");
    }
};

}  // namespace quorbit
