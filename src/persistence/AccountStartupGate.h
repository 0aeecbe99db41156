#pragma once
// Whether the start-up account hand-off lets the login popups show. Least form until the account hand-off
// lands: nothing is ever pending, so they may always show.

namespace quorbit {

class AccountStartupGate {
public:
    AccountStartupGate() = delete;

    static bool CanPresentLoginPopups() { return true; }
};

}  // namespace quorbit
