/*
 * Answers design questions about engines by scanning the table's rows on each call. Because a type
 * is parsed out of row text, TypeOf stands behind each lookup by type and each choice of a type
 * from the rows. Without a table the lookups fall back to null, 0 or a type worked out from the
 * grade or at random, so callers needn't test for one. Only sprites that were found are kept
 * between calls, until ResetStatics drops them.
 */
#include "progression/Engine.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

#include "core/data/EnumNames.h"
#include "core/data/GameData.h"
#include "core/data/rows/EngineRow.h"
#include "core/numbers/NumberText.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "core/ui/UiLoc.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"

namespace quorbit {
namespace {

constexpr int TypeCount = 13;

const std::vector<EngineRow>* Rows() {
    const DataTable<EngineRow>* table = GameData::Table<EngineRow>();
    return table ? &table->All() : nullptr;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// NaN also becomes 0, because the comparison is false for it.
float PositiveOr0(float value) { return value > 0 ? value : 0; }

constexpr std::string_view NamePrefix = "engine_";

// Found sprites by name; misses are not kept, so art added later is still found.
std::unordered_map<std::string, engine::SpriteHandle>& SpriteCache() {
    static std::unordered_map<std::string, engine::SpriteHandle> cache;
    return cache;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &Engine::ResetStatics);

int Engine::SuffixNumber(std::string_view text) {
    // Scans back from the end, first over trailing non-digits and then over the digits:
    // "engine_12a" drops the "a", stops before "12" and gives 12.
    std::size_t end = text.size();
    while (end > 0 && !IsDigit(text[end - 1])) --end;
    std::size_t begin = end;
    while (begin > 0 && IsDigit(text[begin - 1])) --begin;
    return NumberText::ParseInt32(text.substr(begin, end - begin)).value_or(0);
}

EngineType Engine::TypeFromIndex(int oneBasedIndex) {
    // Suffixes count from 1 and enum values from 0, hence the subtraction after the clamp: 0 gives
    // value 0, 5 gives 4, and 20 gives 12.
    return static_cast<EngineType>(std::clamp(oneBasedIndex, 1, TypeCount) - 1);
}

EngineType Engine::TypeOf(const EngineRow& row) {
    int number = SuffixNumber(row.Localize);
    if (number <= 0) number = SuffixNumber(row.Name);
    return TypeFromIndex(number);
}

const EngineRow* Engine::RowOf(EngineType type) {
    const std::vector<EngineRow>* rows = Rows();
    if (!rows) return nullptr;
    // Several rows can share a type, one for each grade for instance, so table order decides which
    // one is returned.
    const auto found =
        std::find_if(rows->begin(), rows->end(), [&](const EngineRow& row) { return TypeOf(row) == type; });
    return found == rows->end() ? nullptr : &*found;
}

const EngineRow* Engine::RowOf(WeaponGrade grade, EngineType type) {
    const std::vector<EngineRow>* rows = Rows();
    if (!rows) return nullptr;
    const auto found = std::find_if(rows->begin(), rows->end(),
                                    [&](const EngineRow& row) { return row.Grade == grade && TypeOf(row) == type; });
    return found == rows->end() ? nullptr : &*found;
}

float Engine::GoldMultiplierOf(WeaponGrade grade, EngineType type) {
    const EngineRow* row = RowOf(grade, type);
    return row ? PositiveOr0(row->GoldMultiplier) : 0;
}

float Engine::MoveSpeedOf(WeaponGrade grade, EngineType type) {
    const EngineRow* row = RowOf(grade, type);
    return row ? PositiveOr0(row->MoveSpeed) : 0;
}

WeaponGrade Engine::MaxGrade() {
    const std::vector<EngineRow>* rows = Rows();
    if (!rows || rows->empty()) return WeaponGrade::XXX;
    WeaponGrade highest = rows->front().Grade;
    for (const EngineRow& row : *rows) highest = std::max(highest, row.Grade);
    return highest;
}

EngineType Engine::RandomTypeForGrade(WeaponGrade grade) {
    std::vector<EngineType> types;
    if (const std::vector<EngineRow>* rows = Rows()) {
        for (const EngineRow& row : *rows) {
            const EngineType type = TypeOf(row);
            // Each type goes in once, so a type with several rows of this grade is no likelier to
            // be drawn.
            if (row.Grade == grade && std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
        }
    }
    if (types.empty()) return static_cast<EngineType>(engine::Random::Shared().Range(0, TypeCount));
    return types[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(types.size())))];
}

EngineType Engine::DefaultTypeForGrade(WeaponGrade grade) {
    if (const std::vector<EngineRow>* rows = Rows()) {
        for (const EngineRow& row : *rows)
            if (row.Grade == grade) return TypeOf(row);
    }
    // The grade's number serves directly as the zero-based type: grade value 4 gives Engine5, and
    // values above 12 give Engine13.
    return static_cast<EngineType>(std::clamp(static_cast<int>(grade), 0, TypeCount - 1));
}

std::string Engine::SpriteName(EngineType type) {
    return "Engine_" + std::to_string(std::clamp(static_cast<int>(type), 0, TypeCount - 1) + 1);
}

engine::SpriteHandle Engine::SpriteOf(EngineType type) {
    const std::string name = SpriteName(type);
    if (const auto cached = SpriteCache().find(name); cached != SpriteCache().end()) return cached->second;
    engine::SpriteHandle sprite = ResourceManager::GetShared<engine::Sprite>("Sprites/Engine/" + name);
    if (!sprite) {
        engine::Log::Warning("[Engine] Missing engine sprite '" + name + "' in Resources/Sprites/Engine.");
        return nullptr;
    }
    return SpriteCache()[name] = std::move(sprite);
}

std::string Engine::Name(EngineType type) {
    const EngineRow* row = RowOf(type);
    // Trimming is only for the blank test; a Localize with other text is used with its spaces.
    std::string key = row && !NumberText::Trim(row->Localize).empty() ? row->Localize : SpriteName(type);
    // The comparison ignores case, so the fallback "Engine_3" stays as it is, while "3" becomes
    // "engine_3". A key shorter than the prefix simply compares unequal.
    if (!detail::EqualsIgnoringCase(std::string_view(key).substr(0, NamePrefix.size()), NamePrefix))
        key.insert(0, NamePrefix);
    return UiLoc::Format("Engine", key);
}

void Engine::ResetStatics() { SpriteCache().clear(); }

}  // namespace quorbit
