#include "PlayTally.h"

#include "core/currency/GoldWallet.h"
#include "framework/currency/Wallet.h"
#include "modes/ContentController.h"
#include "stage/spawning/StageTargetRules.h"

namespace quorbit {

PlayTally::PlayTally()
    : advanced_(ContentController::MainStageAdvanced(), [this](std::int32_t, std::int32_t) { ++cleared_; }),
      failedStage_(ContentController::MainStageFailed(), [this](std::int32_t) { ++failed_; }),
      defeated_(StageTargetRules::EnemyDefeated(), [this] { ++kills_; }),
      // The gold mirror reports each change with its difference, which the gold itself does not.
      wallet_(halvicorn::Wallet::OnChanged(),
              [this](const std::string& key, std::int64_t, std::int64_t, std::int64_t difference, const std::string&) {
                  if (key == GoldWallet::WalletKey && difference < 0)
                      goldSpent_ = goldSpent_ + BigNumber::FromLong(-difference);
              }) {}

}  // namespace quorbit
