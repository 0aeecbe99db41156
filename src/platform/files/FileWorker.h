#pragma once
// The background thread for slow file work (writing and flushing a save). Work runs there in the
// order it was handed in; its completion comes back on the main thread, in a frame's deferred calls.

#include <functional>

namespace platform {

class FileWorker {
public:
    // Runs work on the file thread, then done on the main thread. Counts as outside work until done
    // has run, so a fast run paces to the wall clock meanwhile.
    static void Run(std::function<void()> work, std::function<void()> done);
    // Waits for the work handed in so far to finish; completions that have not run yet are dropped.
    static void ResetStatics();
};

}  // namespace platform
