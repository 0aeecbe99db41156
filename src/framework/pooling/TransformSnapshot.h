#pragma once
// The authored state of one node of a pooled tree: its name, local pose and active flag.

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace halvicorn {

class TransformSnapshot {
public:
    // Records the object's current state.
    explicit TransformSnapshot(engine::GameObject& target);

    // Writes the recorded state back (activating or deactivating the object); nothing when the
    // object no longer exists.
    void Restore() const;

private:
    engine::ObjectHandle target_;
    std::string name_;
    engine::Vector3 localPosition_;
    engine::Quaternion localRotation_;
    engine::Vector3 localScale_;
    bool activeSelf_;
};

}  // namespace halvicorn
