/*
 * Stands in for the stage's design data and payout sinks, so that tests can predict every number.
 * The const queries answer from public fields or from the variant or index passed in, and the
 * other calls only add to counters and lists. A test changes a field before the code under test
 * asks for it and reads the records afterwards. The milky-way queries share one numbering, in
 * which targets are counted generation by generation from the root at index 0.
 */
#pragma once
// Target services with settable design values and a record of every payout.

#include <optional>
#include <string>
#include <vector>

#include "stage/spawning/IStageTargetServices.h"

namespace testing_support {

class FakeStageTargetServices final : public quorbit::IStageTargetServices {
public:
    using BigNumber = quorbit::BigNumber;

    // The id is an owned string, so a record stays readable after the caller's string_view has
    // gone.
    struct Grant {
        std::string Id;
        BigNumber Gold;
    };

    bool UsesFormationWaves(quorbit::ContentType) const override { return formationWaves; }
    bool UsesBossChase(quorbit::ContentType) const override { return bossChase; }
    // Monster hit points are 10 × variant and gold 100 × variant, so a value names the variant it came from.
    BigNumber MonsterHp(int, int variant) const override { return BigNumber::FromLong(monsterHpUnit * variant); }
    BigNumber MonsterDropGold(int, int variant) const override { return BigNumber::FromLong(100L * variant); }
    BigNumber BossHp(int) const override { return bossHp; }
    std::optional<quorbit::BossRow> BossContentRow(int) const override { return bossRow; }
    std::optional<quorbit::InvasionRow> InvasionContentRow(int) const override { return invasionRow; }
    BigNumber ChallengeMonsterHp(int, int variant) const override {
        return BigNumber::FromLong(challengeHpUnit * variant);
    }
    // Even indices give variant 1 and odd ones variant 2.
    int MilkyWayVariant(int targetIndex) const override { return targetIndex % 2 + 1; }
    BigNumber MilkyWayHp(int) const override { return BigNumber::FromLong(7); }
    engine::Decimal MilkyWayReward(int) const override { return milkyWayReward; }
    engine::Vector2 MilkyWaySize(int) const override { return {2, 2}; }
    // A tree of one root whose generation g splits into milkyWaySplits[g] children each (none past the list).
    int MilkyWayStageOfTarget(int targetIndex) const override {
        // Climbs while the index lies at or past the next generation's start. With splits {2, 3}
        // the starts are 0, 1, 3 and 9, so index 2 is in generation 1. An index past the end of
        // the tree climbs to the cap of 6.
        int generation = 0;
        while (generation < 6 && targetIndex >= GenerationStart(generation + 1)) ++generation;
        return generation;
    }
    int MilkyWayChildStartIndex(int parentIndex) const override {
        const int generation = MilkyWayStageOfTarget(parentIndex);
        // Generation 6 is the last, so its targets have no children and -1 is returned.
        if (generation >= 6) return -1;
        // Earlier siblings' children come first. With splits {2, 3}, index 2 is the second target
        // of generation 1, so its children start at 3 + 3 × 1 = 6. For a childless generation
        // below 6 this still returns an index, so the split count must be read with it.
        return GenerationStart(generation + 1) + MilkyWaySplitCount(generation) * (parentIndex - GenerationStart(generation));
    }
    int MilkyWaySplitCount(int generation) const override {
        return generation >= 0 && generation < static_cast<int>(milkyWaySplits.size())
                   ? milkyWaySplits[static_cast<std::size_t>(generation)]
                   : 0;
    }

    void RecordInvasionEnemyDefeated() override { ++invasionDefeats; }
    // Sums the amounts and does not count the calls.
    void ReportKillEnemy(int amount) override { killsReported += amount; }
    void AddMilkyWayReward(const engine::Decimal& amount) override { milkyWayRewards.push_back(amount); }
    void GrantReward(std::string_view id, const BigNumber& fallbackGold) override {
        grants.push_back({std::string(id), fallbackGold});
    }

    bool formationWaves = false;
    bool bossChase = false;
    // Setting a unit to 0 makes the hit points 0 for every variant, which is how a test imitates
    // missing data.
    long monsterHpUnit = 10;
    long challengeHpUnit = 20;
    BigNumber bossHp = BigNumber::FromLong(500);
    // Resetting the optional imitates a missing row, while a zero in the row imitates a row
    // without hit points.
    std::optional<quorbit::BossRow> bossRow = quorbit::BossRow{.Level = 1, .BossHp = BigNumber::FromLong(900)};
    std::optional<quorbit::InvasionRow> invasionRow = quorbit::InvasionRow{.MonsterHp = BigNumber::FromLong(40)};
    engine::Decimal milkyWayReward = *engine::Decimal::TryParse("2.5");
    std::vector<int> milkyWaySplits;

    int invasionDefeats = 0;
    int killsReported = 0;
    std::vector<engine::Decimal> milkyWayRewards;
    std::vector<Grant> grants;

private:
    // Adds up the sizes of the earlier generations, each being the one before times its split
    // count. Once a split count is 0 the later generations are empty and share the same start.
    int GenerationStart(int generation) const {
        int start = 0;
        int count = 1;
        for (int g = 0; g < generation; ++g) {
            start += count;
            count *= MilkyWaySplitCount(g);
        }
        return start;
    }
};

}  // namespace testing_support
