#pragma once
// A lifecycle listener that ignores every notification.

#include "framework/idle/IApplicationLifecycle.h"

namespace halvicorn {

class NullApplicationLifecycle final : public IApplicationLifecycle {
public:
    void OnStarted() override {}
    void OnPaused() override {}
    void OnResumed() override {}
    void OnStopped() override {}
};

}  // namespace halvicorn
