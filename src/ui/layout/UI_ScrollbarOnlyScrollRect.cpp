/*
 * Registers the scrollbar-only scroll view as a component under its class name.
 */
#include "ui/layout/UI_ScrollbarOnlyScrollRect.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(UI_ScrollbarOnlyScrollRect, "UI_ScrollbarOnlyScrollRect");

}  // namespace quorbit
