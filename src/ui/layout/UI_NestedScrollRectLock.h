#pragma once
// Holds the parent scroll view still while a nested one is touched: the parent is disabled from the press
// (or the drag's start) until the release, the drag's end or this view's disabling, then given back the
// enabled state it had.

#include <nlohmann/json.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_NestedScrollRectLock final : public halvicorn::UIBase,
                                      public engine::IPointerDownHandler,
                                      public engine::IBeginDragHandler,
                                      public engine::IPointerUpHandler,
                                      public engine::IEndDragHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { LockParent(); }
    void OnBeginDrag(engine::PointerEventData&) override { LockParent(); }
    void OnPointerUp(engine::PointerEventData&) override { UnlockParent(); }
    void OnEndDrag(engine::PointerEventData&) override { UnlockParent(); }

    bool IsLocked() const { return locked_; }

    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnDisable() override { UnlockParent(); }

private:
    void LockParent();
    void UnlockParent();

    engine::Ref<engine::ScrollRect> parentScroll_;
    bool searched_ = false;
    bool parentWasEnabled_ = false;
    bool locked_ = false;
};

}  // namespace quorbit
