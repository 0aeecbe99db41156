/*
 * Reads the monster and reward CSV tables into two maps keyed by floor and answers floor, hit
 * point and payout queries from them. Those queries go through Tables(), which loads on demand, so
 * callers need no setup call; RewardCurrencies and Grant touch no table. Hit point texts stay raw
 * and are parsed per query, so a bad one fails only its own floor, while a bad reward amount fails
 * the whole load. A payout runs from a reward row through ResolveReward, which sizes and splits
 * it, to Grant, which hands it to the wallets.
 */
#include "modes/weeklyboss/WeeklyBossDataCatalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/currency/LaboratoryCurrencies.h"
#include "core/data/CsvRowUtil.h"
#include "core/data/GameDataCsv.h"
#include "core/data/GameDataRequirements.h"
#include "core/data/SplitText.h"
#include "core/numbers/NumberText.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/TextAssetLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"

namespace quorbit {
namespace {

using enum LaboratoryCurrencyType;

constexpr std::string_view FloorHeader = "Floor";
constexpr int WeekdayCount = 7;

// These arrays have static storage, so the spans RewardCurrencies returns stay valid for the whole
// process.
constexpr LaboratoryCurrencyType PurpleReward[] = {PurpleCore};
constexpr LaboratoryCurrencyType GreenReward[] = {GreenCore};
constexpr LaboratoryCurrencyType PinkReward[] = {PinkCore};
constexpr LaboratoryCurrencyType SundayRewards[] = {PurpleCore, GreenCore, PinkCore};

// Slot 0 of currencies is day number 1. The names are stored unchecked; ResolveCurrency parses
// them when a payout needs them.
struct RewardRow {
    std::array<std::string, WeekdayCount> currencies;  // Monday … Sunday: core names, comma-separated
    int clearReward = 0;
    int firstClearReward = 0;
};

struct Catalog {
    std::map<int, std::string> hpByFloor;  // the raw, trimmed "Monster_Hp" texts
    std::map<int, RewardRow> rewardByFloor;
    int maxPlayableFloor = 0;  // 0 until computed
};

// An empty optional means "not loaded". The function-local static is built on the first call, so
// it does not depend on the order in which statics are initialised.
std::optional<Catalog>& Loaded() {
    static std::optional<Catalog> loaded;
    return loaded;
}

ENGINE_REGISTER_STATICS(Game, &WeeklyBossDataCatalog::ResetStatics);

// Being noreturn, it lets callers use an iterator or optional right after the failed check without
// a further branch.
[[noreturn]] void Fail(const std::string& message) { throw GameDataError("[WeeklyBoss] " + message); }

// Removes thousands commas first, so "1,200" reads as 1200; gives no value when the rest is no
// integer.
std::optional<int> TryInt(std::string_view text) { return NumberText::ParseInt32(NumberText::RemoveCommas(text)); }

// Clamps while still a double, because casting an out-of-range double to int is undefined. NaN
// would pass through the clamp, so callers must rule it out first.
int Saturated(double value) {
    return static_cast<int>(
        std::clamp<double>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The rows of a table from its "Floor" header on.
class FloorTable {
public:
    explicit FloorTable(std::string_view path) {
        const Asset<engine::TextAsset> asset = ResourceManager::GetShared<engine::TextAsset>(std::string(path));
        if (!asset) Fail("Missing Resources/" + std::string(path) + ".csv.");
        lines_ = GameDataCsv::ParseCsv(asset->text);
        header_ = GameDataCsv::FindHeaderIndex(lines_, std::span(&FloorHeader, 1));
        // Past this check header_ is a valid row index, which is why Column and Rows cast it to
        // size_t unchecked.
        if (header_ < 0) Fail("CSV header '" + std::string(FloorHeader) + "' is missing.");
    }

    // Trims the header cells but not the given name. With duplicate headers the first one wins.
    int Column(std::string_view name) const {
        const CsvCells& header = lines_[static_cast<std::size_t>(header_)];
        const auto found =
            std::ranges::find(header, name, [](const std::string& cell) { return NumberText::Trim(cell); });
        if (found == header.end()) Fail("CSV column '" + std::string(name) + "' is missing.");
        return static_cast<int>(found - header.begin());
    }

    // The span points into lines_, so the table must outlive any loop over it. When the header is
    // the last row the span is empty.
    std::span<const CsvCells> Rows() const { return std::span(lines_).subspan(static_cast<std::size_t>(header_) + 1); }

private:
    std::vector<CsvCells> lines_;
    int header_ = -1;
};

std::map<int, std::string> LoadHitPoints() {
    const FloorTable table(WeeklyBossDataCatalog::MonsterResourcePath);
    const int floorColumn = table.Column(FloorHeader);
    const int hpColumn = table.Column("Monster_Hp");
    std::map<int, std::string> hpByFloor;
    for (const CsvCells& row : table.Rows()) {
        // A floor listed twice keeps its last row. The hit point text is not checked here;
        // TryReadHp judges it later.
        if (const std::optional<int> floor = TryInt(CsvRowUtil::Cell(row, floorColumn)))
            hpByFloor[*floor] = CsvRowUtil::Cell(row, hpColumn);
    }
    return hpByFloor;
}

std::map<int, RewardRow> LoadRewards() {
    const FloorTable table(WeeklyBossDataCatalog::RewardResourcePath);
    const int floorColumn = table.Column(FloorHeader);
    const int clearColumn = table.Column("ClearReward");
    const int firstClearColumn = table.Column("FirstClearReward");
    std::array<int, WeekdayCount> currencyColumns{};
    for (int day = 1; day <= WeekdayCount; ++day) {
        // The header name is built from the day's EnumName, so that text and the CSV headers must
        // agree. All columns are resolved before any row is read, so a missing one fails even for
        // a table without rows.
        currencyColumns[static_cast<std::size_t>(day - 1)] =
            table.Column("Dungeon_" + EnumName(static_cast<WeeklyBossTowerDay>(day)) + "_Coin");
    }
    std::map<int, RewardRow> rewardByFloor;
    for (const CsvCells& row : table.Rows()) {
        const std::optional<int> floor = TryInt(CsvRowUtil::Cell(row, floorColumn));
        if (!floor) continue;
        const std::optional<int> clear = TryInt(CsvRowUtil::Cell(row, clearColumn));
        const std::optional<int> firstClear = TryInt(CsvRowUtil::Cell(row, firstClearColumn));
        // A row with a valid floor must have both amounts. Throwing here leaves Loaded() empty, so
        // no half-read table is ever queried.
        if (!clear || !firstClear) Fail("Invalid reward amount at floor " + std::to_string(*floor) + ".");
        RewardRow reward{.clearReward = *clear, .firstClearReward = *firstClear};
        for (std::size_t day = 0; day < reward.currencies.size(); ++day)
            reward.currencies[day] = CsvRowUtil::Cell(row, currencyColumns[day]);
        rewardByFloor[*floor] = std::move(reward);
    }
    return rewardByFloor;
}

// Returned non-const because MaxPlayableFloor stores its result in it. The reference holds until
// ResetStatics.
Catalog& Tables() {
    WeeklyBossDataCatalog::EnsureLoaded();
    return *Loaded();
}

// The hit points of a "Monster_Hp" text; none when blank, marked "#", unreadable or zero.
std::optional<BigNumber> TryReadHp(std::string_view text) {
    const std::string hp = NumberText::RemoveCommas(NumberText::Trim(text));
    BigNumber number;
    if (hp.empty() || hp.starts_with('#') || !BigNumber::TryParse(hp, number) || number.IsZero()) return std::nullopt;
    return number;
}

const RewardRow& RewardRowAt(int floor) {
    const std::map<int, RewardRow>& rewards = Tables().rewardByFloor;
    const auto found = rewards.find(floor);
    if (found == rewards.end()) Fail("Missing Subjugation_Reward floor " + std::to_string(floor) + ".");
    return found->second;
}

// The index-th core the day's cell lists, wrapping around its list.
LaboratoryCurrencyType ResolveCurrency(const RewardRow& row, WeeklyBossTowerDay day, int index) {
    const int number = static_cast<int>(day);
    const std::string dayName = EnumName(day);
    // Must come before the array access below: a day cast from a number outside 1 to 7 would index
    // past the seven cells.
    if (number < 1 || number > WeekdayCount) Fail("Reward currency is missing for " + dayName + ".");
    std::vector<std::string_view> parts = SplitText(row.currencies[static_cast<std::size_t>(number - 1)], ',');
    // Drops empty parts so that a stray comma does not count as a core: "A,,B" lists two.
    std::erase_if(parts, [](std::string_view part) { return part.empty(); });
    if (parts.empty()) Fail("Reward currency is empty for " + dayName + ".");
    const int count = static_cast<int>(parts.size());
    // Wraps in both directions: with two cores, index 2 gives (2 + 0) % 2 = 0, the first again;
    // with three, index -1 gives (3 - 1) % 3 = 2. A Sunday cell with a single core therefore takes
    // all three shares.
    const std::string_view part = parts[static_cast<std::size_t>((count + index % count) % count)];
    LaboratoryCurrencyType currency{};
    if (!LaboratoryCurrencies::TryParse(part, currency))
        Fail("Unsupported reward currency '" + std::string(part) + "' for " + dayName + ".");
    return currency;
}

// Three parts of total: two distinct random cuts in [1, total - 1], so each part is at least 1 from 3 on.
std::array<int, 3> SplitSundayTotal(int total) {
    // Expects a total of at least 1. Totals 1 and 2 need their own answers: the upper bound of
    // Range is exclusive, so for 2 both cuts could only be 1 and the redraw below would never end.
    if (total == 1) return {1, 0, 0};
    if (total == 2) return {1, 1, 0};
    engine::Random& random = engine::Random::Shared();
    const int a = random.Range(1, total);
    // Redrawn until it differs from a, since equal cuts would make the middle share 0. For a total
    // of 10, cuts 7 and 3 give shares 3, 4 and 3, which add up to 10 again.
    int b = random.Range(1, total);
    while (b == a) b = random.Range(1, total);
    const auto [low, high] = std::minmax(a, b);
    return {low, high - low, total - high};
}

}  // namespace

void WeeklyBossDataCatalog::EnsureLoaded() {
    if (Loaded()) return;
    // Both tables go into a local catalog that is moved into place only when complete, so an
    // exception from either load leaves the state unloaded.
    Catalog catalog{.hpByFloor = LoadHitPoints()};
    catalog.rewardByFloor = LoadRewards();
    Loaded() = std::move(catalog);
}

bool WeeklyBossDataCatalog::IsPlayableFloor(int floor) {
    const Catalog& tables = Tables();
    const auto hp = tables.hpByFloor.find(floor);
    return hp != tables.hpByFloor.end() && tables.rewardByFloor.contains(floor) && TryReadHp(hp->second);
}

int WeeklyBossDataCatalog::MaxPlayableFloor() {
    Catalog& tables = Tables();
    // A stored result is at least 1, so 0 can only mean that the count has not been made yet.
    if (tables.maxPlayableFloor > 0) return tables.maxPlayableFloor;
    // Stops at the first gap: with floors 1, 2, 3 and 5 playable the result is 3.
    int count = 0;
    while (IsPlayableFloor(count + 1)) ++count;
    tables.maxPlayableFloor = std::max(count, 1);
    return tables.maxPlayableFloor;
}

// Looks at the monster table only, so it can answer for a floor that IsPlayableFloor rejects for
// want of a reward row.
BigNumber WeeklyBossDataCatalog::BossHp(int floor) {
    const std::map<int, std::string>& hpByFloor = Tables().hpByFloor;
    const auto found = hpByFloor.find(floor);
    if (found == hpByFloor.end()) Fail("Missing Subjugation_Monster floor " + std::to_string(floor) + ".");
    const std::optional<BigNumber> hp = TryReadHp(found->second);
    if (!hp) {
        Fail("Invalid Monster_Hp '" + found->second + "' at floor " + std::to_string(floor) +
             ". Fix Subjugation_Monster.csv.");
    }
    return *hp;
}

// The table's own number, which may be negative, as loading checks only that it is an integer.
int WeeklyBossDataCatalog::ClearRewardAmount(int floor) { return RewardRowAt(floor).clearReward; }

int WeeklyBossDataCatalog::FirstClearRewardAmount(int floor) { return RewardRowAt(floor).firstClearReward; }

std::span<const LaboratoryCurrencyType> WeeklyBossDataCatalog::RewardCurrencies(WeeklyBossTowerDay day) {
    switch (day) {
        case WeeklyBossTowerDay::Monday:
        case WeeklyBossTowerDay::Thursday:
            return PurpleReward;
        case WeeklyBossTowerDay::Tuesday:
        case WeeklyBossTowerDay::Friday:
            return GreenReward;
        case WeeklyBossTowerDay::Wednesday:
        case WeeklyBossTowerDay::Saturday:
            return PinkReward;
        case WeeklyBossTowerDay::Sunday:
            return SundayRewards;
    }
    return {};
}

std::vector<WeeklyBossCurrencyReward> WeeklyBossDataCatalog::ResolveReward(WeeklyBossTowerDay day, int floor,
                                                                           bool cleared, bool firstClear,
                                                                           float damageRatio) {
    // Looked up first, so a missing floor throws even when the run would pay nothing.
    const RewardRow& row = RewardRowAt(floor);
    int total = 0;
    if (cleared) {
        // Added as doubles so that two large amounts cannot overflow: 2,000,000,000 twice
        // saturates at 2,147,483,647.
        total = Saturated(static_cast<double>(row.clearReward) + (firstClear ? row.firstClearReward : 0));
    } else {
        const float share = damageRatio > 0 ? std::min(damageRatio, 1.0f) : 0.0f;  // NaN counts as 0
        // Rounds down: a share of 0.5 of 25 pays 12. An uncleared run never gets the first-clear
        // part, even at ratio 1.
        total = Saturated(std::floor(share * static_cast<float>(row.clearReward)));
    }
    // A weekday returns one entry even when the total is 0; Grant then skips it as not valid.
    if (day != WeeklyBossTowerDay::Sunday) return {WeeklyBossCurrencyReward(ResolveCurrency(row, day, 0), total)};
    // Also keeps SplitSundayTotal within its range.
    if (total <= 0) return {};
    const std::array<int, 3> amounts = SplitSundayTotal(total);
    std::vector<WeeklyBossCurrencyReward> rewards;
    for (int index = 0; index < static_cast<int>(amounts.size()); ++index)
        rewards.emplace_back(ResolveCurrency(row, day, index), amounts[static_cast<std::size_t>(index)]);
    return rewards;
}

bool WeeklyBossDataCatalog::Grant(std::span<const WeeklyBossCurrencyReward> rewards, std::string_view source) {
    bool granted = false;
    for (const WeeklyBossCurrencyReward& reward : rewards) {
        // A zero reward never reaches Add, and a refused one does not stop the rest, so true can
        // also mean that only part was granted.
        if (reward.IsValid() && LaboratoryCurrencies::Add(reward.Currency, reward.Amount, source)) granted = true;
    }
    return granted;
}

bool WeeklyBossDataCatalog::Grant(const WeeklyBossCurrencyReward& reward, std::string_view source) {
    return Grant(std::span(&reward, 1), source);
}

// Drops the cached floor count along with the tables and ends the life of references taken from
// Tables().
void WeeklyBossDataCatalog::ResetStatics() { Loaded().reset(); }

}  // namespace quorbit
