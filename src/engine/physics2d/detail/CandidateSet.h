#pragma once
// Item indices gathered in any order and with repeats, read back once each in ascending order: one
// bit per item, so neither a sort nor a search for repeats is needed.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine::detail {

class CandidateSet {
public:
    // Room for the items 0 to count - 1.
    void Reserve(int count);
    // Adds the item when `add` holds, without a branch: the tests that decide go either way.
    void AddIf(int item, bool add) {
        const int word = item >> 6;
        words_[word] |= std::uint64_t{add} << (item & 63);
        low_ = std::min(low_, word);
        high_ = std::max(high_, word);
    }
    // Appends the items to `items` in ascending order and empties the set.
    void TakeAscending(std::vector<int>& items);

private:
    std::vector<std::uint64_t> words_;
    // The words that may hold bits: [low_, high_], all others 0.
    int low_ = std::numeric_limits<int>::max();
    int high_ = -1;
};

}  // namespace engine::detail
