#pragma once
// The store's rating prompt. Least form until the store lands: nothing is asked.

namespace quorbit {

class StoreReviewPrompt {
public:
    StoreReviewPrompt() = delete;

    // Once ever, after the first training: records the request, saves and opens the review popup.
    static void RequestAfterFirstTraining() {}
};

}  // namespace quorbit
