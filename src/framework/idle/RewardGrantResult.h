#pragma once
// Outcome of granting one reward: success, or failure with a readable error.

#include <string>
#include <utility>

namespace halvicorn {

class RewardGrantResult {
public:
    RewardGrantResult(bool succeeded, std::string error) : succeeded_(succeeded), error_(std::move(error)) {}

    static RewardGrantResult Success() { return RewardGrantResult(true, {}); }
    static RewardGrantResult Failure(std::string error) { return RewardGrantResult(false, std::move(error)); }

    bool Succeeded() const { return succeeded_; }
    // Empty on success.
    const std::string& Error() const { return error_; }

private:
    bool succeeded_;
    std::string error_;
};

}  // namespace halvicorn
