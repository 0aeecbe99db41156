/*
 * Holds one process-wide pointer to the interface manager without owning it: null until Set, and
 * null again after a statics reset.
 */
#include "core/ui/ServiceRootUI.h"

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

UIManager*& Installed() {
    static UIManager* ui = nullptr;
    return ui;
}

}  // namespace

UIManager* ServiceRootUI::Current() { return Installed(); }

void ServiceRootUI::Set(UIManager* ui) { Installed() = ui; }

void ServiceRootUI::ResetStatics() { Installed() = nullptr; }

ENGINE_REGISTER_STATICS(Game, &ServiceRootUI::ResetStatics);

}  // namespace quorbit
