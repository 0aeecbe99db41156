/*
 * Sizes the bit set and drains it word by word.
 */
#include "engine/physics2d/detail/CandidateSet.h"

#include <bit>

namespace engine::detail {

void CandidateSet::Reserve(int count) {
    // Rounds up to whole words: 65 items take (65 + 63) / 64 = 2.
    const auto words = static_cast<std::size_t>(count + 63) / 64;
    if (words_.size() < words) words_.resize(words);
}

void CandidateSet::TakeAscending(std::vector<int>& items) {
    for (int word = low_; word <= high_; ++word) {
        for (std::uint64_t bits = words_[word]; bits != 0; bits &= bits - 1)
            items.push_back(word * 64 + std::countr_zero(bits));
        // Keeps the words outside the reset range 0.
        words_[word] = 0;
    }
    low_ = std::numeric_limits<int>::max();
    high_ = -1;
}

}  // namespace engine::detail
