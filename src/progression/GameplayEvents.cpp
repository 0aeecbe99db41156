#include "progression/GameplayEvents.h"

#include "engine/core/Statics.h"

namespace quorbit {

engine::Event<>& GameplayEvents::EnemyDefeated() {
    static engine::Event<> event;
    return event;
}

engine::Event<std::int32_t, std::int32_t>& GameplayEvents::MainStageAdvanced() {
    static engine::Event<std::int32_t, std::int32_t> event;
    return event;
}

engine::Event<ContentType>& GameplayEvents::ContentEntered() {
    static engine::Event<ContentType> event;
    return event;
}

engine::Event<ContentType>& GameplayEvents::ContentProgressed() {
    static engine::Event<ContentType> event;
    return event;
}

engine::Event<std::int32_t>& GameplayEvents::InvasionStageCleared() {
    static engine::Event<std::int32_t> event;
    return event;
}

engine::Event<ContentType, std::int32_t>& GameplayEvents::ContentCleared() {
    static engine::Event<ContentType, std::int32_t> event;
    return event;
}

void GameplayEvents::ResetStatics() {
    EnemyDefeated().Clear();
    MainStageAdvanced().Clear();
    ContentEntered().Clear();
    ContentProgressed().Clear();
    InvasionStageCleared().Clear();
    ContentCleared().Clear();
}

ENGINE_REGISTER_STATICS(Game, &GameplayEvents::ResetStatics);

}  // namespace quorbit
