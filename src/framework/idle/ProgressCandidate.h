#pragma once
// One saved progress state reduced to the numbers that rank it against another (for
// example the local and the cloud copy of a save).

#include <compare>
#include <cstdint>

namespace halvicorn {

class ProgressCandidate {
public:
    // Negative values become 0. savedAtUnix is in Unix seconds.
    ProgressCandidate(std::int64_t primaryProgress, std::int64_t prestigeCount, std::int64_t growthScore,
                      std::int64_t collectionScore, std::int64_t savedAtUnix, std::int64_t revision);

    std::int64_t PrimaryProgress() const { return primaryProgress_; }
    std::int64_t PrestigeCount() const { return prestigeCount_; }
    std::int64_t GrowthScore() const { return growthScore_; }
    std::int64_t CollectionScore() const { return collectionScore_; }
    std::int64_t SavedAtUnix() const { return savedAtUnix_; }
    std::int64_t Revision() const { return revision_; }

    // Negative when this ranks below other, 0 when equal, positive when above: the first
    // field that differs, in the order above, decides, and greater is better.
    int CompareTo(const ProgressCandidate& other) const;

    // Field by field in the same order as CompareTo.
    friend std::strong_ordering operator<=>(const ProgressCandidate&, const ProgressCandidate&) = default;

private:
    std::int64_t primaryProgress_;
    std::int64_t prestigeCount_;
    std::int64_t growthScore_;
    std::int64_t collectionScore_;
    std::int64_t savedAtUnix_;
    std::int64_t revision_;
};

}  // namespace halvicorn
