/*
 * Reads and writes tutorial completion in the player document and holds the events that announce
 * it, of which the movement-lesson event is raised here.
 */
#include "progression/TutorialProgress.h"

#include <string>

#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"

namespace quorbit {

bool TutorialProgress::IsCompleted(std::string_view key) {
    std::int32_t completed = 0;
    // An absent key and a stored 0 both count as not completed.
    return ProcessPlayerData().TutorialCompleted.TryGetValue(std::string(key), completed) && completed != 0;
}

bool TutorialProgress::UsesTutorialFlows() { return ProcessPlayerData().TutorialCohort.Value() == NewPlayerCohort; }

bool TutorialProgress::MovementLessonCompleted() { return IsCompleted("IntroMovement") || IsCompleted("Intro"); }

void TutorialProgress::MarkMovementLessonCompleted() {
    PlayerData& data = ProcessPlayerData();
    // Either key satisfies MovementLessonCompleted; writing both makes a direct IsCompleted check
    // on either one hold too. The writes come before the event so that handlers find the lesson
    // done, and the event is raised even when both were already set.
    for (const char* key : {"IntroMovement", "Intro"}) data.TutorialCompleted.Set(key, 1);
    MovementLessonCompletionChanged().Raise();
}

engine::Event<>& TutorialProgress::MovementLessonCompletionChanged() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& TutorialProgress::FlowStarted() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& TutorialProgress::FlowCompleted() {
    static engine::Event<> event;
    return event;
}

void TutorialProgress::ResetStatics() {
    MovementLessonCompletionChanged().Clear();
    FlowStarted().Clear();
    FlowCompleted().Clear();
}

ENGINE_REGISTER_STATICS(Game, &TutorialProgress::ResetStatics);

}  // namespace quorbit
