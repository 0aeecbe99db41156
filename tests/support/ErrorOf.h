#pragma once
// The message of an error a call is expected to throw.

#include <functional>
#include <string>

namespace testing_support {

// The message of the E that the call throws; empty when it throws none.
template <typename E>
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const E& error) {
        return error.what();
    }
    return "";
}

}  // namespace testing_support
