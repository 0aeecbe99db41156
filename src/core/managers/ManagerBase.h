#pragma once
// Once-only initialisation shared by the game's two manager bases; a full teardown resets it.

namespace quorbit {

class ManagerBase {
public:
    virtual ~ManagerBase() = default;

    // True, marking the manager initialised, only the first time after construction or Clear; false
    // and nothing done otherwise. A subclass calls this first and does its own work only on true.
    virtual bool Initialize();
    // Marks the manager not initialised, so the next Initialize answers true again. A subclass undoes
    // its own state and then calls this.
    virtual void Clear();

private:
    bool initialized_ = false;
};

}  // namespace quorbit
