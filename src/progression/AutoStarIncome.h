#pragma once
// Least form until the store lands: no advert-removal product is ever owned, so nothing accrues.

namespace quorbit {

class AutoStarIncome {
public:
    AutoStarIncome() = delete;

    // Accrues the stars of the whole server minutes since the last anchor and saves.
    static void Tick() {}
};

}  // namespace quorbit
