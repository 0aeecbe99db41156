#pragma once
// The prices of an engine draw, in engine coins or in stars. Checked on every read.

namespace quorbit {

class EngineDrawConfig {
public:
    explicit EngineDrawConfig(int engineCoinCost = 0, int starCost = 0)
        : engineCoinCost_(engineCoinCost), starCost_(starCost) {}

    // Each throws DrawConfigError "Engine draw config requires a positive <field>." unless above 0.
    int EngineCoinCost() const;
    int StarCost() const;

private:
    int engineCoinCost_;
    int starCost_;
};

}  // namespace quorbit
