#pragma once
// Store product of a placement; table "IAP". A blank placement repeats the last placement read in this process.

#include <span>
#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

struct IAPRow {
    std::string Placement;
    std::string ProductId;
    std::string Contents;
    std::string ProductType;
    std::string Rewards;
    std::string Note;

    std::string Id() const { return ProductId; }
    static std::span<const Column<IAPRow>> Schema();

    // Forgets the remembered placement (process start and tests).
    static void ResetStatics();
};

}  // namespace quorbit
