#pragma once
// The headless app's wiring before its frame loop runs: the publisher backend it talks to, the source
// of the server time, the progression the rewards read, the offline duties of the app's lifecycle and
// the game's scenes. Main thread only.

#include <optional>
#include <string>

#include "platform/backend/LocalBackend.h"

namespace quorbit {

class App {
public:
    // Connects the game to the backend at backendUrl or, when that is empty, to a local stand-in on
    // loopback that keeps its state in the app's data folder and lives as long as this; installs the
    // game's ports and the offline lifecycle hooks; then registers
    // the scenes, creates the daily reset monitor and loads "Bootstrap", whose entry view starts the boot.
    // False, with nothing loaded, when the local stand-in cannot start.
    bool Start(const std::string& backendUrl);

    // Points the game at the backend ("http://host:port") and reads the server time from its clock.
    static void ConnectBackend(const std::string& baseUrl);
    // "Bootstrap" (the entry view), "Loading" (entered by the boot's last step) and "Main" (entered by the
    // loading screen), from their scene templates, in that build order.
    static void RegisterScenes();

private:
    std::optional<platform::LocalBackend> localBackend_;
};

}  // namespace quorbit
