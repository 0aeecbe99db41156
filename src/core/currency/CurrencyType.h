#pragma once
// Every currency the interface can name; the four laboratory cores follow LaboratoryCurrencyType's order
// from 5 on.

namespace quorbit {

enum class CurrencyType {
    Gold = 0,
    Star = 1,
    Ruby = 2,
    TrainingPoint = 3,
    EngineCoin = 4,
    PurpleCore = 5,
    GreenCore = 6,
    PinkCore = 7,
    YellowCore = 8,
};

}  // namespace quorbit
