#pragma once
// Outcome of granting an entitlement.

#include <string>
#include <utility>

namespace halvicorn {

class EntitlementMutationResult {
public:
    EntitlementMutationResult(bool succeeded, bool alreadyOwned, std::string error)
        : succeeded_(succeeded), alreadyOwned_(alreadyOwned), error_(std::move(error)) {}

    bool Succeeded() const { return succeeded_; }
    // The grant found the entitlement already owned.
    bool AlreadyOwned() const { return alreadyOwned_; }
    // Empty on success.
    const std::string& Error() const { return error_; }

private:
    bool succeeded_;
    bool alreadyOwned_;
    std::string error_;
};

}  // namespace halvicorn
