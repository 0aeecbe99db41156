#pragma once
// Counts live copies, so a test can show that a destroyed coroutine or callback freed what it captured.

namespace testing_support {

class LifetimeProbe {
public:
    explicit LifetimeProbe(int& alive) : alive_(&alive) { ++*alive_; }
    LifetimeProbe(const LifetimeProbe& other) : alive_(other.alive_) { ++*alive_; }
    LifetimeProbe& operator=(const LifetimeProbe&) = delete;
    ~LifetimeProbe() { --*alive_; }

private:
    int* alive_;
};

}  // namespace testing_support
