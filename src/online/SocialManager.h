#pragma once
// The platform game services' sign-in. Least form: this platform has no game services, so the
// sign-in attempt is over at once and nobody is ever signed in.

#include "engine/core/Event.h"

namespace quorbit {

class SocialManager {
public:
    SocialManager() = delete;

    static bool IsAuthenticated() { return false; }
    // True once the start-up sign-in attempt has finished, whatever its outcome.
    static bool SignInAttemptFinished() { return true; }
    // Raised after a successful sign-in.
    static engine::Event<>& Authenticated();

    static void ResetStatics();
};

}  // namespace quorbit
