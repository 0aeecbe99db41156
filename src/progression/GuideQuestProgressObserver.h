#pragma once
// Turns the game's model events into batches of live-play progress signals for the guide quests, one
// batch per event, so each event saves and raises GuideQuest::Changed at most once. Counts that describe
// a state (equipped, owned, stage numbers, clears) are meant for conditions that keep the highest value;
// the others count occurrences. Targets are lower case. Main thread only.

#include <cstdint>
#include <string_view>

#include "framework/idle/ProgressSignal.h"

namespace quorbit {

// A live-play signal; target empty when the event applies to nothing in particular.
inline halvicorn::ProgressSignal LivePlaySignal(std::string_view type, std::int64_t amount,
                                                std::string_view target = {}) {
    return halvicorn::ProgressSignal(type, amount, halvicorn::ProgressSource::LivePlay, target);
}

class GuideQuestProgressObserver {
public:
    GuideQuestProgressObserver() = delete;

    // Subscribes once to the events of the weapons, engines, medals, skins, upgrades, training, the shop's
    // free counts and the field's and modes' GameplayEvents; later calls do nothing.
    static void Initialize();

    // Forgets the subscriptions, which the models' own resets drop.
    static void ResetStatics();
};

}  // namespace quorbit
