#include "PlayTally.h"

#include "core/currency/GoldWallet.h"
#include "framework/boot/Boot.h"
#include "framework/currency/Wallet.h"
#include "modes/ContentController.h"
#include "stage/spawning/StageTargetRules.h"

namespace quorbit {

PlayTally::PlayTally()
    : advanced_(ContentController::MainStageAdvanced(), [this](std::int32_t, std::int32_t) { ++cleared_; }),
      failedStage_(ContentController::MainStageFailed(), [this](std::int32_t) { ++failed_; }),
      defeated_(StageTargetRules::EnemyDefeated(), [this] { ++kills_; }),
      // The gold mirror changes once the gold is stored, and touches no document before that. Its whole gold
      // stands in for the balance before the first change only: exact for a new save.
      wallet_(halvicorn::Wallet::OnChanged(),
              [this](const std::string& key, std::int64_t old, std::int64_t, std::int64_t, const std::string&) {
                  if (key != GoldWallet::WalletKey) return;
                  const BigNumber before = gold_.value_or(BigNumber::FromLong(old));
                  gold_ = GoldWallet::Load();
                  if (*gold_ < before) goldSpent_ = goldSpent_ + (before - *gold_);
              }) {
    const auto& shelves = EquipmentShelves();
    bootCompleted_ = engine::ScopedConnection<>(halvicorn::Boot::OnAllCompleted(), [this, &shelves] {
        // An aborted boot may have loaded no player.
        if (halvicorn::Boot::CompletedSteps() != halvicorn::Boot::TotalSteps()) return;
        shelfItems_.emplace();
        for (std::size_t shelf = 0; shelf < shelves.size(); ++shelf) (*shelfItems_)[shelf] = shelves[shelf].items();
    });
    for (std::size_t shelf = 0; shelf < shelves.size(); ++shelf)
        shelfChanged_[shelf] = engine::ScopedConnection<>(shelves[shelf].changed(), [this, &shelves, shelf] {
            if (!shelfItems_) return;
            std::vector<ShelfItem> items = shelves[shelf].items();
            equipment_[shelf] += Changes((*shelfItems_)[shelf], items);
            (*shelfItems_)[shelf] = std::move(items);
        });
}

}  // namespace quorbit
