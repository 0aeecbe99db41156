#pragma once
// One process-wide counted lock on the player's data. While any holder keeps it closed, every
// value-changing operation of the game refuses to act, and scaled time stands still (time scale 0).
// It knows nothing of accounts: holders pass a short reason. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace quorbit {

class AccountRuntimeGate {
public:
    // (locked, reason): raised only when the gate closes (true, the reason) or opens (false, none).
    using ChangedEvent = engine::Event<bool, const std::optional<std::string>&>;

    // One hold on the gate, given back by Dispose or when the handle dies.
    class [[nodiscard]] Releaser {
    public:
        Releaser(Releaser&& other) noexcept;
        Releaser& operator=(Releaser&& other) noexcept;
        Releaser(const Releaser&) = delete;
        Releaser& operator=(const Releaser&) = delete;
        ~Releaser() { Dispose(); }

        // Gives the hold back; only the first call has an effect, and none after ForceRelease or a reset.
        void Dispose();

    private:
        friend class AccountRuntimeGate;
        explicit Releaser(std::uint64_t epoch) : epoch_(epoch) {}

        std::uint64_t epoch_;
        bool released_ = false;
    };

    AccountRuntimeGate() = delete;

    // Takes a hold; a blank reason becomes "account_transition". The first hold saves the engine's
    // time scale, sets it to 0 and raises Changed(true, reason); every hold overwrites the reason.
    static Releaser Acquire(std::string_view reason);
    // Drops every hold at once; handles given out before then change nothing when disposed.
    static void ForceRelease();

    static bool IsLocked();
    // What every value-changing operation asks first: true while no hold is outstanding.
    static bool MutationAllowed() { return !IsLocked(); }
    // The reason of the latest hold while closed; none while open.
    static const std::optional<std::string>& Reason();
    static ChangedEvent& Changed();

    // Depth 0, reason none, saved time scale 1; Changed keeps its handlers.
    static void ResetStatics();

private:
    static void Open();
};

}  // namespace quorbit
