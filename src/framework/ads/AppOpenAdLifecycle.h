#pragma once
// Shows an app-open ad when the player comes back to the app, except during a grace period after the
// start and within a cooldown after the last show. At most one is live; one created while another is
// live stays inert. Times are real seconds since the application started. Main thread only.
//
// The engine's application signals reach it through OnApplicationPause and OnApplicationFocus.

#include <string>
#include <string_view>

namespace halvicorn {

class AppOpenAdLifecycle {
public:
    // Name of the object that EnsureExists creates.
    static constexpr std::string_view ObjectName = "@Halvicorn.AppOpenAdLifecycle";

    // The live lifecycle; when there is none, creates one that is kept for the process.
    static AppOpenAdLifecycle& EnsureExists();

    // Becomes the live one and starts its grace period now, or stays inert when another is live.
    AppOpenAdLifecycle();
    ~AppOpenAdLifecycle();
    AppOpenAdLifecycle(const AppOpenAdLifecycle&) = delete;
    AppOpenAdLifecycle& operator=(const AppOpenAdLifecycle&) = delete;

    // False for one that was created while another was live.
    bool IsLive() const;

    // A resume (paused false) after a pause tries to show.
    void OnApplicationPause(bool paused);
    // Gaining focus after the grace period tries to show.
    void OnApplicationFocus(bool hasFocus);

    float cooldownSeconds = 30;       // least seconds between two shows
    float coldStartGraceSeconds = 4;  // seconds after creation during which nothing is shown
    std::string placement = "app_open_resume";

    // No live lifecycle; the one EnsureExists created is destroyed.
    static void ResetStatics();

private:
    void TryShow();

    bool live_ = false;
    float gameStartTime_ = 0;
    float lastShownAt_;
    bool wasPaused_ = false;
};

}  // namespace halvicorn
