#pragma once
// Shows an app-open ad when the player comes back to the app, except during a grace period after the
// start and within a cooldown after the last show. At most one is live; one created while another is
// live stays inert. Times are real seconds since the application started. Main thread only.
// It lives on a persistent object, where the engine's application signals reach it.

#include <limits>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace halvicorn {

class AppOpenAdLifecycle : public engine::Component {
public:
    // Name of the object that EnsureExists creates.
    static constexpr std::string_view ObjectName = "@Halvicorn.AppOpenAdLifecycle";

    // The live lifecycle; when there is none, creates one on a persistent object.
    static AppOpenAdLifecycle& EnsureExists();

    // False for one that was created while another was live.
    bool IsLive() const;

    // A resume (paused false) after a pause tries to show.
    void OnApplicationPause(bool paused) override;
    // Gaining focus after the grace period tries to show.
    void OnApplicationFocus(bool hasFocus) override;

    float cooldownSeconds = 30;       // least seconds between two shows
    float coldStartGraceSeconds = 4;  // seconds after creation during which nothing is shown
    std::string placement = "app_open_resume";

    static void ResetStatics();

protected:
    // Becomes the live one and starts its grace period now, or stays inert when another is live.
    void Awake() override;
    void OnDestroy() override;

private:
    void TryShow();

    bool live_ = false;
    float gameStartTime_ = 0;
    float lastShownAt_ = -std::numeric_limits<float>::infinity();
    bool wasPaused_ = false;
};

}  // namespace halvicorn
