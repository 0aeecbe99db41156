#pragma once
// Implemented by a component that keeps state of its own across pool round trips. Pools call it on
// every such component of a pooled tree, inactive parts included; a throw is logged and the others
// are still called.

namespace halvicorn {

class IPoolResettable {
public:
    virtual ~IPoolResettable() = default;

    // Each time the object is handed out, after it was activated.
    virtual void OnPoolSpawned() = 0;
    // Each time it is taken back, before its authored state is restored.
    virtual void OnPoolDespawned() = 0;
};

}  // namespace halvicorn
