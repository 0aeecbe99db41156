#pragma once
// What the invasion's fight of one level looks like at a moment; the field's progress bar reads Progress01.

namespace quorbit {

class InvasionCombatState {
public:
    InvasionCombatState() : InvasionCombatState(false, 0, 1, 0, 1) {}
    // Clamps maxHealth ≥ 1, health to 0..maxHealth, totalEnemies ≥ 1, defeatedEnemies to 0..totalEnemies.
    InvasionCombatState(bool active, int health, int maxHealth, int defeatedEnemies, int totalEnemies);

    bool Active() const { return active_; }
    int Health() const { return health_; }
    int MaxHealth() const { return maxHealth_; }
    int DefeatedEnemies() const { return defeatedEnemies_; }
    int TotalEnemies() const { return totalEnemies_; }
    // DefeatedEnemies / TotalEnemies.
    float Progress01() const;
    bool StageCleared() const { return defeatedEnemies_ >= totalEnemies_; }
    // Active with no health left.
    bool Defeated() const { return active_ && health_ <= 0; }

    bool operator==(const InvasionCombatState&) const = default;

private:
    bool active_;
    int health_;
    int maxHealth_;
    int defeatedEnemies_;
    int totalEnemies_;
};

}  // namespace quorbit
