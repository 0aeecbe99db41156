#include "framework/ui/UIBase.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace halvicorn {

bool UIBase::Initialize() {
    if (initialized_) return false;
    initialized_ = true;
    engine::GameObject& object = GetGameObject();
    // A canvas view's visible content is its first child; the canvas object itself spans the screen.
    const engine::GameObject* owner =
        object.GetComponent<engine::Canvas>() && object.ChildCount() > 0 ? object.Child(0) : &object;
    rect_ = owner->GetComponent<engine::RectTransform>();
    OnInitialize();
    return true;
}

engine::RectTransform* UIBase::RectTransform() {
    Initialize();
    return rect_.Get();
}

}  // namespace halvicorn
