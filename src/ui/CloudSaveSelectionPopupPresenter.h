#pragma once
// Presents the cloud-save choices. Least form until the popups land: no notice is shown.

namespace quorbit {

class CloudSaveSelectionPopupPresenter {
public:
    CloudSaveSelectionPopupPresenter() = delete;

    // Shows the account-mismatch notice as soon as popups can show; returns at once.
    static void ShowAccountMismatchNoticeWhenReady() {}
};

}  // namespace quorbit
