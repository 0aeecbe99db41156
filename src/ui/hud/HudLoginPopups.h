#pragma once
// The popups the HUD shows after loading, once per build: attendance, then the offline result, then an
// unread notice (opened by itself at most once per process), each waited for while open; then the wait for
// every other screen to close, the end of the login sequence and the achievement preview. With nothing to
// show the sequence ends as soon as the notice state is refreshed. Also the offline popup alone, as shown
// when offline progress is applied on return from the background. Main thread only.

#include "engine/routines/Routine.h"
#include "progression/OfflineProgressResult.h"

namespace quorbit::HudLoginPopups {

engine::Routine Run();
// Opens "UI_Popup_Offline_Status" and shows the result in it; nothing when it cannot open.
void ShowOfflineProgress(const OfflineProgressResult& result);

void ResetStatics();

}  // namespace quorbit::HudLoginPopups
