#pragma once
// A complete placed inventory cell: the view, a drag handle and a canvas group on the root, a clickable
// "btnCell" stretched over it.

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UI_Button.h"
#include "support/UiDriver.h"
#include "ui/drag/DragMergeItem.h"

namespace testing_support {

template <typename TView>
engine::GameObject& PlacedCell(engine::GameObject& parent, std::string name, engine::Vector2 position = {0, 0}) {
    engine::GameObject& root = UiDriver::CreateImage(std::move(name), parent, position, {150, 150});
    root.AddComponent<TView>();
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<quorbit::DragMergeItem>();
    engine::GameObject& button = UiDriver::CreateImage("btnCell", root);
    button.AddComponent<engine::Button>();
    button.AddComponent<halvicorn::UI_Button>();
    return root;
}

}  // namespace testing_support
