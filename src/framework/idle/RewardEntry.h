#pragma once
// One reward line: its kind (such as a currency key), how much, and for item rewards
// which item.

#include <cstdint>
#include <string>
#include <string_view>

namespace halvicorn {

class RewardEntry {
public:
    // Trims type and itemId; a negative amount becomes 0.
    RewardEntry(std::string_view type, std::int64_t amount, std::string_view itemId);

    const std::string& Type() const { return type_; }
    std::int64_t Amount() const { return amount_; }
    // Empty unless the reward is an item.
    const std::string& ItemId() const { return itemId_; }
    // A kind and a positive amount.
    bool IsValid() const { return !type_.empty() && amount_ > 0; }

    friend bool operator==(const RewardEntry&, const RewardEntry&) = default;

private:
    std::string type_;
    std::int64_t amount_;
    std::string itemId_;
};

}  // namespace halvicorn
