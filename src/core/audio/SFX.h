#pragma once
// The interface's effect sounds by meaning; the audio manager picks the clip for each.

namespace quorbit {

enum class SFX {
    Button = 0,
    Purchase = 1,
    Reward = 2,
    Error = 3,
};

}  // namespace quorbit
