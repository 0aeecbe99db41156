/*
 * Owns the sign-in event as a function-local static, and a statics reset clears it of its
 * subscribers.
 */
#include "online/SocialManager.h"

#include "engine/core/Statics.h"

namespace quorbit {

engine::Event<>& SocialManager::Authenticated() {
    static engine::Event<> authenticated;
    return authenticated;
}

void SocialManager::ResetStatics() { Authenticated().Clear(); }

ENGINE_REGISTER_STATICS(Game, &SocialManager::ResetStatics);

}  // namespace quorbit
