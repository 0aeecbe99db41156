#pragma once

namespace engine {

// How a looping tween starts its next loop.
enum class LoopType {
    Restart,      // from the start again
    Yoyo,         // backwards, then forwards again
    Incremental,  // from where the last loop ended, by the same change (sequences restart)
};

}  // namespace engine
