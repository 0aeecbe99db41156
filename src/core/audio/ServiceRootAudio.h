#pragma once
// The audio manager of the initialised service root, for the code that must not initialise the root
// itself (the settings). The root installs its manager when it becomes the root and removes it in
// its Clear.

namespace quorbit {

class AudioManager;

class ServiceRootAudio {
public:
    // The root's audio manager; null while there is no initialised root.
    static AudioManager* Current();
    // Null removes it. The manager must outlive its installation.
    static void Set(AudioManager* audio);

    static void ResetStatics();
};

}  // namespace quorbit
