#include "ui/GamePanel.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"

namespace quorbit {

void GamePanel::SetPanelToFront() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->SetPanelToFront(this);
}

void GamePanel::CloseImmediately() {
    KillTransition();
    RemoveFromRegistry();
}

void GamePanel::RemoveFromRegistry() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->ClosePanel(this);
}

}  // namespace quorbit
