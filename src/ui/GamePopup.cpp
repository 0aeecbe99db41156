#include "ui/GamePopup.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"

namespace quorbit {

void GamePopup::SetPopupToFront() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->SetPopupToFront(this);
}

void GamePopup::CloseImmediately() {
    KillTransition();
    RemoveFromRegistry();
}

void GamePopup::RemoveFromRegistry() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->ClosePopup(this);
}

}  // namespace quorbit
