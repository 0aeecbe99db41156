/*
 * Registers the fixture's view types under their class names, leaving out ScreenBroken and
 * ScreenUnknown, which no template carries.
 */
#include "UIManagerFixture.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit::ui_manager_test {

ENGINE_REGISTER_COMPONENT(ScreenA, "ScreenA");
ENGINE_REGISTER_COMPONENT(ScreenB, "ScreenB");
ENGINE_REGISTER_COMPONENT(NoticePopup, "NoticePopup");
ENGINE_REGISTER_COMPONENT(UniquePopup, "UniquePopup");
ENGINE_REGISTER_COMPONENT(CountingCell, "CountingCell");

}  // namespace quorbit::ui_manager_test
