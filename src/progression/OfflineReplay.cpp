#include "progression/OfflineReplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/data/GameData.h"
#include "core/data/GameDataRequirements.h"
#include "core/data/rows/ContentRow.h"
#include "progression/OfflineUpgradeSimulator.h"

namespace quorbit {
namespace {

// a / b; infinite when b is zero or the quotient is past a double.
double Quotient(const BigNumber& a, const BigNumber& b) {
    if (b.IsZero()) return std::numeric_limits<double>::infinity();
    const double orders = static_cast<double>(std::int64_t{a.Exponent()} - b.Exponent());
    return a.Mantissa() / b.Mantissa() * std::pow(10.0, orders);
}

// One replay's running state: the time left, the current stage's waves and the private progress.
class Run {
public:
    Run(IOfflineRates& rates, double awaySeconds, std::int32_t maxStage, const OfflineSnapshot& levels,
        const BigNumber& wallet)
        : rates_(rates),
          remaining_(awaySeconds),
          maxStage_(maxStage),
          timeLimit_(OfflineReplay::IdleTimeLimit()),
          timings_(ModeProgress::FlowTimings()) {
        outcome_.snapshot = levels;
        outcome_.wallet = wallet;
    }

    OfflineReplayOutcome Play(std::int32_t startStage) {
        outcome_.snapshot.Stage = std::max(1, startStage);
        BuyUpgrades();
        waves_ = ModeProgress::FormationWaveVariants(outcome_.snapshot.Stage);
        double walkBudget = OfflineReplay::WalkBudgetSeconds;
        while (remaining_ > 0 && walkBudget > 0 && waves_) {
            const AttemptStart start{remaining_, outcome_.kills, outcome_.snapshot};
            if (Attempt()) {
                const double gap = OfflineReplay::ClearGapSeconds(timings_);
                if (remaining_ < gap) break;
                remaining_ -= gap;
                if (outcome_.snapshot.Stage < maxStage_) {
                    ++outcome_.snapshot.Stage;
                    waves_ = ModeProgress::FormationWaveVariants(outcome_.snapshot.Stage);
                }
            } else if (outcome_.kills == start.kills) {
                break;  // only a kill changes gold, levels or stage, so every later attempt would repeat this one
            }
            walkBudget -= start.remaining - remaining_;
            if (outcome_.snapshot == start.snapshot) Repeat(start);
        }
        outcome_.capReached = maxStage_ > 0 && outcome_.snapshot.Stage >= maxStage_;
        return outcome_;
    }

private:
    struct AttemptStart {
        double remaining;
        std::int64_t kills;
        OfflineSnapshot snapshot;
    };

    // Every wave and entry in order; false as soon as one does not fit the time left or the time limit.
    bool Attempt() {
        attemptTime_ = 0;
        attemptGold_ = BigNumber::Zero;
        for (std::size_t position = 0; position < waves_->size(); ++position) {
            const std::vector<int>& wave = (*waves_)[position];
            if (!Consume(OfflineReplay::WaveSeconds(position, wave.size(), timings_))) return false;
            for (int variant : wave) {
                const double kill = rates_.EnemyKillSeconds(outcome_.snapshot.Stage, variant, outcome_.snapshot);
                if (std::isinf(kill) || !Consume(kill)) return false;
                ++outcome_.kills;
                if (variant != 0) Pay(variant);  // bosses pay nothing offline
            }
        }
        return true;
    }

    void Pay(int variant) {
        const BigNumber gold = rates_.KillGold(outcome_.snapshot.Stage, variant, outcome_.snapshot.GoldLevel);
        attemptGold_ = attemptGold_ + gold;
        outcome_.earned = outcome_.earned + gold;
        outcome_.wallet = outcome_.wallet + gold;
        if (next_ && !(next_->cost > outcome_.wallet)) BuyUpgrades();
    }

    // An attempt that left the stage and the levels as they were comes again, the same, until the wallet
    // reaches the next purchase or the time runs short; the repeats before the last whole one ahead of
    // either are added up at once, so a long absence at one stage costs no more than a short one. The time
    // left is then a product rather than a sum of the parts, which can differ in the last digits.
    void Repeat(const AttemptStart& start) {
        const double seconds = start.remaining - remaining_;
        if (!(seconds > 0)) return;
        double repeats = std::floor(remaining_ / seconds) - 1;
        if (next_ && !attemptGold_.IsZero())
            repeats = std::min(repeats, std::floor(Quotient(next_->cost - outcome_.wallet, attemptGold_)) - 1);
        if (!(repeats >= 1)) return;
        remaining_ -= repeats * seconds;
        outcome_.kills += static_cast<std::int64_t>(repeats) * (outcome_.kills - start.kills);
        const BigNumber gold = attemptGold_ * repeats;
        outcome_.earned = outcome_.earned + gold;
        outcome_.wallet = outcome_.wallet + gold;
    }

    // Also notes the next purchase, so that the kills until it is affordable try none.
    void BuyUpgrades() {
        constexpr int LevelCap = OfflineUpgradeSimulator::LevelCap;
        const OfflineUpgradeSimulator::Purchases bought =
            OfflineUpgradeSimulator::ApplyAvailable(rates_, outcome_.wallet, LevelCap, outcome_.snapshot);
        outcome_.upgradeCount += bought.levels;
        outcome_.spent = outcome_.spent + bought.spent;
        next_ = OfflineUpgradeSimulator::Cheapest(rates_, LevelCap, outcome_.snapshot);
    }

    // Takes seconds from the time left; when they do not fit, the attempt spends what the time limit
    // still allows and fails.
    bool Consume(double seconds) {
        const double need = std::max(0.0, seconds);
        const double room = std::max(0.0, timeLimit_ - attemptTime_);
        if (std::min(room, remaining_) < need) {
            const double taken = std::min(remaining_, room);
            remaining_ -= taken;
            attemptTime_ += taken;
            return false;
        }
        attemptTime_ += need;
        remaining_ -= need;
        return true;
    }

    IOfflineRates& rates_;
    double remaining_;
    std::int32_t maxStage_;
    double timeLimit_;
    StageFlowTimings timings_;
    std::optional<StageWaveVariants> waves_;
    // None when no upgrade can be bought any more.
    std::optional<OfflineUpgradeSimulator::Offer> next_;
    double attemptTime_ = 0;
    // Gold the kills of the current attempt paid.
    BigNumber attemptGold_;
    OfflineReplayOutcome outcome_;
};

}  // namespace

OfflineReplayOutcome OfflineReplay::Simulate(IOfflineRates& rates, double awaySeconds, std::int32_t startStage,
                                             std::int32_t maxStage, const OfflineSnapshot& levels,
                                             const BigNumber& wallet) {
    return Run(rates, awaySeconds, maxStage, levels, wallet).Play(startStage);
}

double OfflineReplay::IdleTimeLimit() {
    const ContentRow* row = GameData::Get<ContentRow>("Idle");
    if (!row) throw GameDataError("Missing required Content row 'Idle'.");
    return std::max(1.0, static_cast<double>(row->TimeLimit));
}

double OfflineReplay::WaveSeconds(std::size_t wavePosition, std::size_t entryCount, const StageFlowTimings& timings) {
    const double spacing = entryCount > 1 ? static_cast<double>(entryCount - 1) * EntrySpacingSeconds : 0.0;
    return spacing + timings.waveIntroDuration + (wavePosition > 0 ? timings.waveDelay : 0.0f);
}

double OfflineReplay::ClearGapSeconds(const StageFlowTimings& timings) {
    return static_cast<double>(timings.clearPause) + timings.clearExitDuration;
}

}  // namespace quorbit
