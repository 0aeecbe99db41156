#pragma once
// Told by the in-game pool when its object is handed out and taken back. Only components on the pooled
// object's own top are told, not those of its children.

namespace quorbit {

class IPooledObject {
public:
    virtual ~IPooledObject() = default;

    // After the object was named, placed and activated.
    virtual void OnSpawnedFromPool() = 0;
    // While it is still active and in place, before anything is put back.
    virtual void OnDespawnedToPool() = 0;
};

}  // namespace quorbit
