/*
 * Holds the one table source and one type-erased table per row type behind the registry, plus the
 * text checks that choose between JSON and CSV. Loading swaps a whole new table into its slot, so
 * a pointer obtained earlier from Table dangles once that row type is loaded again or the statics
 * are reset.
 */
#include "core/data/GameData.h"

#include <unordered_map>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

struct State {
    std::shared_ptr<IGameDataSource> source;
    std::unordered_map<std::type_index, std::shared_ptr<void>> tables;
};

State& TheState() {
    static State state;
    return state;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void GameData::SetSource(std::shared_ptr<IGameDataSource> source) { TheState().source = std::move(source); }

IGameDataSource* GameData::Source() { return TheState().source.get(); }

// Indexing creates an empty slot for a type not seen before, so even a lookup through Table can
// insert into the map.
std::shared_ptr<void>& GameData::Slot(std::type_index type) { return TheState().tables[type]; }

std::string_view GameData::TrimLeadingForJson(std::string_view text) {
    while (!text.empty()) {
        if (text.starts_with(kByteOrderMark))
            text.remove_prefix(kByteOrderMark.size());
        else if (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n')
            text.remove_prefix(1);
        else
            break;
    }
    return text;
}

std::size_t GameData::LineBreaks(std::string_view blanks) {
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < blanks.size(); ++i) {
        // A CR directly before an LF is passed over and the LF counted, so CR LF CR gives 2.
        if (blanks[i] == '\n' || (blanks[i] == '\r' && (i + 1 == blanks.size() || blanks[i + 1] != '\n'))) ++breaks;
    }
    return breaks;
}

bool GameData::IsLikelyJson(std::string_view text) {
    if (text.empty()) return false;
    if (text.front() == '{') return true;
    if (text.front() != '[') return false;
    // The bracket alone does not decide: "[1,2]" goes on to the CSV reader.
    size_t next = text.find_first_not_of(" \t\r\n\v\f", 1);
    return next != std::string_view::npos && (text[next] == '{' || text[next] == ']');
}

void GameData::ResetStatics() { TheState() = State{}; }

ENGINE_REGISTER_STATICS(Game, &GameData::ResetStatics);

}  // namespace quorbit
