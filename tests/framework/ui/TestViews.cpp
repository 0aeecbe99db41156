/*
 * Registers the three view types of the fixture templates, each under its own class name.
 */
#include "TestViews.h"

#include "engine/scene/ComponentRegistry.h"

namespace ui_test {

ENGINE_REGISTER_COMPONENT(TestPanel, "TestPanel");
ENGINE_REGISTER_COMPONENT(StillPanel, "StillPanel");
ENGINE_REGISTER_COMPONENT(TestPopup, "TestPopup");

}  // namespace ui_test
