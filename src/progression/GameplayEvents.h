#pragma once
// Events of the stage field and the game modes, which are built above progression, for the progression
// services that follow play (the guide quests' observer). The field and the modes raise them; until a mode
// does, its event is never raised. Handlers run inside the raise. Main thread only.

#include <cstdint>

#include "core/data/ContentType.h"
#include "engine/core/Event.h"

namespace quorbit {

class GameplayEvents {
public:
    GameplayEvents() = delete;

    // An enemy target was defeated and is about to pay.
    static engine::Event<>& EnemyDefeated();
    // (previous, current) stage: the idle stage advanced after a clear.
    static engine::Event<std::int32_t, std::int32_t>& MainStageAdvanced();
    // A content was entered.
    static engine::Event<ContentType>& ContentEntered();
    // A content's run made progress (a level or a wave won).
    static engine::Event<ContentType>& ContentProgressed();
    // An invasion stage of that level was cleared.
    static engine::Event<std::int32_t>& InvasionStageCleared();
    // (content, clears so far) after a content's clear was recorded.
    static engine::Event<ContentType, std::int32_t>& ContentCleared();

    // Drops every subscriber.
    static void ResetStatics();
};

}  // namespace quorbit
