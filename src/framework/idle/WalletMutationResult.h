#pragma once
// Outcome of a wallet spend or grant, with the balance before and after it.

#include <string>
#include <utility>

namespace halvicorn {

template <typename T>
class WalletMutationResult {
public:
    WalletMutationResult(bool succeeded, T before, T after, std::string error)
        : succeeded_(succeeded), before_(std::move(before)), after_(std::move(after)), error_(std::move(error)) {}

    bool Succeeded() const { return succeeded_; }
    const T& Before() const { return before_; }
    const T& After() const { return after_; }
    // Empty on success.
    const std::string& Error() const { return error_; }

private:
    bool succeeded_;
    T before_;
    T after_;
    std::string error_;
};

}  // namespace halvicorn
