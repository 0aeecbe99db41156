#pragma once
// What progression reads of the guided tutorial, which is built above it: the completion table in the
// player document, the new-player cohort, and two events the tutorial raises (the movement lesson done, a
// flow started or completed). Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/core/Event.h"

namespace quorbit {

class TutorialProgress {
public:
    // PlayerData.TutorialCohort of the players who started with the tutorial.
    static constexpr std::int32_t NewPlayerCohort = 1;

    TutorialProgress() = delete;

    // PlayerData.TutorialCompleted holds a non-zero value under the key.
    static bool IsCompleted(std::string_view key);
    // The player runs the tutorial flows (the new-player cohort).
    static bool UsesTutorialFlows();
    // The intro movement lesson is done ("IntroMovement" or "Intro" completed).
    static bool MovementLessonCompleted();
    // Stores 1 under "IntroMovement" and "Intro", then raises MovementLessonCompletionChanged.
    static void MarkMovementLessonCompleted();

    // The movement lesson's completion changed.
    static engine::Event<>& MovementLessonCompletionChanged();
    // A tutorial flow was started, or completed.
    static engine::Event<>& FlowStarted();
    static engine::Event<>& FlowCompleted();

    // Drops every subscriber.
    static void ResetStatics();
};

}  // namespace quorbit
