#pragma once
// The account recovery journal. Least form until cloud save lands: no account id is known, so
// nothing is recorded.

#include <string_view>

namespace quorbit {

class CloudSaveSupportDiagnostics {
public:
    CloudSaveSupportDiagnostics() = delete;

    // Records an observation with the reason when an account id is known; never throws.
    static void RecordAccountObservation([[maybe_unused]] std::string_view reason) {}
};

}  // namespace quorbit
