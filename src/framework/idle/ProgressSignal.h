#pragma once
// A live-play event that feeds quests and missions: what happened, how much, where it
// came from and what it applied to.

#include <cstdint>
#include <string>
#include <string_view>

namespace halvicorn {

enum class ProgressSource {
    LivePlay = 0,
    OfflineSimulation = 1,
    Recovery = 2,
    Debug = 3,
};

class ProgressSignal {
public:
    // Trims type and target; a negative amount becomes 0. target is empty when the event
    // applies to nothing in particular.
    ProgressSignal(std::string_view type, std::int64_t amount, ProgressSource source, std::string_view target);

    // The kind of event, for example "upgrade_level" or "stage_clear".
    const std::string& Type() const { return type_; }
    std::int64_t Amount() const { return amount_; }
    ProgressSource Source() const { return source_; }
    // What the event applies to, for example "free" or "premium"; may be empty.
    const std::string& Target() const { return target_; }
    // A kind and a positive amount.
    bool IsValid() const { return !type_.empty() && amount_ > 0; }

private:
    std::string type_;
    std::int64_t amount_;
    ProgressSource source_;
    std::string target_;
};

}  // namespace halvicorn
