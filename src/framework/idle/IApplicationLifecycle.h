#pragma once
// Application lifecycle notifications a game may listen to.

namespace halvicorn {

class IApplicationLifecycle {
public:
    virtual ~IApplicationLifecycle() = default;

    virtual void OnStarted() = 0;
    virtual void OnPaused() = 0;
    virtual void OnResumed() = 0;
    virtual void OnStopped() = 0;
};

}  // namespace halvicorn
