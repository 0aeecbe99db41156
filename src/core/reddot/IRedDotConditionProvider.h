#pragma once
// The condition behind one red-dot key. A provider subscribes to the model events its condition depends
// on when it is made, forwards each of them to Changed without evaluating anything, and computes
// IsActive from the model at every call. Main thread only.

#include "core/reddot/RedDotKey.h"
#include "engine/core/Event.h"

namespace quorbit {

class IRedDotConditionProvider {
public:
    // A provider also drops its model subscriptions when it dies, so one that was never disposed (a
    // duplicate the manager ignored) leaves no handler behind.
    virtual ~IRedDotConditionProvider() = default;

    // The key the provider answers for; the same value for its whole life.
    virtual RedDotKey Key() const = 0;
    // Raised whenever the condition may have changed.
    virtual engine::Event<>& Changed() = 0;
    // Whether the condition holds now.
    virtual bool IsActive() const = 0;
    // Drops the model subscriptions made when it was made.
    virtual void Dispose() = 0;
};

}  // namespace quorbit
