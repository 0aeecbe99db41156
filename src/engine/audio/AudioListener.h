#pragma once
// The one listener of the scene's sounds. While it is paused no source is heard; what the sources
// record goes on as before.

namespace engine {

class AudioListener {
public:
    static bool Pause();
    static void SetPause(bool paused);

    // Not paused.
    static void ResetStatics();
};

}  // namespace engine
