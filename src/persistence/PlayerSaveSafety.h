#pragma once
// Safety of the player save file. Least form until save durability lands: only the document's
// shape is checked; the file is not validated, restored or backed up.

namespace quorbit {

class PlayerSaveSafety {
public:
    PlayerSaveSafety() = delete;

    // Throws std::logic_error when PlayerData's fields differ from the save contract.
    static void Initialize();
};

}  // namespace quorbit
