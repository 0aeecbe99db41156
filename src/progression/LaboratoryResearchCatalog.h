#pragma once
// The laboratory's 15 researches, read once per process from the text asset "Data/Laboratory_Research":
// comma-separated lines after a header, each with at least 9 trimmed cells (Id, Currency, Column, Row,
// Stat, ValueMode, BaseValue, RowMultiplier, FixedValue). A faulty table throws GameDataError at its first
// use, and only a complete load is kept, so a fixed asset is read again. Main thread only.

#include <string_view>
#include <vector>

#include "progression/LaboratoryResearchDefinition.h"

namespace quorbit {

class LaboratoryResearchCatalog {
public:
    static constexpr std::string_view ResourcePath = "Data/Laboratory_Research";
    static constexpr int ResearchCount = 15;

    LaboratoryResearchCatalog() = delete;

    // Every research in file order; throws "[LaboratoryResearch] Missing
    // Resources/Data/Laboratory_Research.csv." without the asset, or Parse's error.
    static const std::vector<LaboratoryResearchDefinition>& All();
    // The research with the id (ordinal); throws "[LaboratoryResearch] Missing research id '<id>'." for a
    // blank or unknown id.
    static const LaboratoryResearchDefinition& Get(std::string_view id);

    // The table's rows; throws GameDataError naming the 1-based line of the first fault (too few columns,
    // empty id, unreadable integer, number or member name), a repeated id, or a count other than 15.
    static std::vector<LaboratoryResearchDefinition> Parse(std::string_view text);

    // Forgets the loaded catalogue.
    static void ResetStatics();
};

}  // namespace quorbit
