#pragma once
// Runs every started routine. Routines resume only inside Engine::Tick, in its two routine
// phases; a routine stops when its owner stops it, or when the owner's object is disabled or destroyed.

#include <cstdint>

#include "engine/routines/Routine.h"

namespace engine {

class Component;

struct RoutineHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class RoutineRunner {
public:
    // Runs the routine's first step now and keeps it for later phases. Returns an empty handle
    // when the routine is empty; a routine that ends in its first step returns a handle that is not running.
    static RoutineHandle Start(Component& owner, Routine routine);
    // Frees the routine and what it holds; one that is running right now is freed when its step ends.
    // An unknown or finished handle, or one of another owner, does nothing.
    static void Stop(const Component& owner, RoutineHandle handle);
    static void StopAll(const Component& owner);
    static bool IsRunning(RoutineHandle handle);

    // Resumes routines waiting for a frame, seconds or a condition; called by Engine::Tick only.
    static void RunFramePhase();
    // Resumes routines waiting for the end of the frame; called by Engine::Tick only.
    static void RunEndOfFramePhase();
    static void ResetStatics();
};

}  // namespace engine
