#pragma once
// The process's one boot runner: walks a schedule, one entry after another, keeping the state
// and raising the events that Boot exposes.

#include "engine/async/Task.h"
#include "framework/boot/BootSchedule.h"

namespace halvicorn {

class BootRunner {
public:
    // Runs the entries in order; a second run while one is in progress is logged and dropped.
    // The task faults only when an event handler throws.
    static engine::Task<void> RunSchedule(BootSchedule schedule);

    static void ResetStatics();
};

}  // namespace halvicorn
