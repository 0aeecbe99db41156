#pragma once
// The price of a weapon draw. Checked on every read.

namespace quorbit {

class WeaponDrawConfig {
public:
    explicit WeaponDrawConfig(int starCost = 0) : starCost_(starCost) {}

    // Stars per weapon draw; throws DrawConfigError "Weapon draw config requires a positive StarCost."
    // unless above 0.
    int StarCost() const;

private:
    int starCost_;
};

}  // namespace quorbit
