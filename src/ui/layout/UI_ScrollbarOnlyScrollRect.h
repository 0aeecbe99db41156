#pragma once
// A scroll view that moves only through its scrollbar: drags and the mouse wheel do nothing.

#include "engine/ui/ScrollRect.h"

namespace quorbit {

class UI_ScrollbarOnlyScrollRect final : public engine::ScrollRect {
public:
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {}
    void OnScroll(engine::PointerEventData&) override {}
};

}  // namespace quorbit
